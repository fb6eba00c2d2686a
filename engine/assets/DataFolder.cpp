#include "engine/assets/DataFolder.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
bool& Phone() {
    static bool phone = false;
    return phone;
}
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
} // namespace

DataRequest::DataRequest(std::string path, int readyFrame) : path(std::move(path)), readyFrame(readyFrame) {}

bool DataRequest::IsDone() const { return Time::frameCount >= readyFrame; }

const std::string& DataRequest::Bytes() const { return IsDone() ? bytes : Empty(); }

const std::string& DataRequest::Error() const { return IsDone() ? error : Empty(); }

bool DataFolder::PhoneMode() { return Phone(); }

void DataFolder::SetPhoneMode(bool phone) { Phone() = phone; }

std::string DataFolder::AssetPath(std::string_view relativePath) { return "Data/" + std::string(relativePath); }

std::optional<std::string> DataFolder::Read(std::string_view relativePath) {
    return Assets::ReadFile(AssetPath(relativePath)).bytes;
}

std::shared_ptr<DataRequest> DataFolder::Request(std::string_view relativePath) {
    const int ready = PhoneMode() ? Time::frameCount + PhoneLatencyFrames : 0;
    auto request = std::make_shared<DataRequest>(std::string(relativePath), ready);
    // The file is read now and handed out when the request completes: what a routine
    // sees depends only on the frame, never on when it looks.
    Assets::FileRead read = Assets::ReadFile(AssetPath(relativePath));
    if (read)
        request->bytes = std::move(*read.bytes);
    else
        request->error = read.error;
    return request;
}

} // namespace engine
