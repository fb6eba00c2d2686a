#pragma once
// The packaged data folder, Data/ under the asset folder (the day table is
// Data/Table/Table_Day.csv). On desktop a file is read at once; in the phone-like
// mode (--phone) it comes through a request that completes in a later frame, as a
// web request for a file inside the application package does on a phone.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"

namespace engine {

// One read of the data folder; wait for it with WaitForRequest.
class DataRequest : public AsyncRequest {
public:
    // Completes once Time::frameCount reaches readyFrame; 0 is at once.
    DataRequest(std::string path, int readyFrame);

    bool IsDone() const override;
    // The file's bytes once done; empty before and on an error.
    const std::string& Bytes() const;
    // Why the read failed, once done; empty on success and before.
    const std::string& Error() const;
    const std::string& Path() const { return path; }

private:
    friend class DataFolder;
    std::string path;
    int readyFrame;
    std::string bytes;
    std::string error;
};

class DataFolder {
public:
    // Frames after the one that makes a request until it is done in phone mode.
    static constexpr int PhoneLatencyFrames = 2;

    // A process setting, set from --phone before the scene loads.
    static bool PhoneMode();
    static void SetPhoneMode(bool phone);

    // Now, in either mode; nothing when the file is missing or unreadable.
    static std::optional<std::string> Read(std::string_view relativePath);
    // Done at once on desktop; in phone mode done PhoneLatencyFrames frames later.
    static std::shared_ptr<DataRequest> Request(std::string_view relativePath);
    // "Data/" + relativePath: the path under the asset folder.
    static std::string AssetPath(std::string_view relativePath);
};

} // namespace engine
