#pragma once
// The one include of the coroutine header, so that a toolchain that keeps it
// elsewhere needs one edit.
#include <coroutine>
