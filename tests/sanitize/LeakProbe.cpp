// Leaks on purpose, through calloc and realloc as C libraries do: the leak check with
// the project's suppressions must still report it, as it would a leak of the game's own.
#include <cstdlib>

int main() {
    void* volatile lost = std::calloc(1, 64);
    lost = std::realloc(lost, 128);
    lost = nullptr;
    return 0;
}
