#pragma once
// Hears what the game plays: the audio device opened on SDL's "disk" driver (it writes
// to a file of the test's own, at the pace of a real device) with a tap on the mixed
// output. Frames wait for the mixer, not for the clock: after each one, a buffer mixed
// after it is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

class AudioTap {
public:
    // Opens the device; false (with a test failure) when it cannot be had.
    bool Open() {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        file = ::testing::TempDir() + "/driftaway-" + test.test_suite_name() + "-" + test.name() + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string error;
        if (!engine::Audio::Open(error)) {
            ADD_FAILURE() << error;
            return false;
        }
        engine::Audio::SetTap([this](const int16_t* samples, int frames) {
            std::lock_guard<std::mutex> lock(mutex);
            heard.insert(heard.end(), samples, samples + 2 * frames);
            ++buffers;
            mixed.notify_all();
        });
        return true;
    }
    ~AudioTap() {
        engine::Audio::SetTap({});
        engine::Audio::Close();
        engine::Audio::SetMuted(false);
        engine::Audio::SetPaused(false);
        engine::Audio::SetMasterVolume(1.0f);
        unsetenv("SDL_AUDIODRIVER");
        std::remove(file.c_str());
    }

    // Waits for n more buffers to be mixed. A device that stops mixing fails the test
    // rather than hang it.
    void WaitBuffers(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        const long until = buffers + n;
        if (!mixed.wait_for(lock, std::chrono::seconds(10), [&] { return buffers >= until; }))
            ADD_FAILURE() << "the device stopped mixing";
    }
    // Samples heard so far (left and right interleaved).
    size_t Heard() {
        std::lock_guard<std::mutex> lock(mutex);
        return heard.size();
    }
    enum class Side { Both, Left, Right };
    // The loudest 20 ms stretch heard between two sample counts, as root mean square
    // in full scale (1 is the loudest a sample can be), of both sides or one.
    double LoudestRms(size_t from, size_t to, Side side = Side::Both) {
        std::lock_guard<std::mutex> lock(mutex);
        to = std::min(to, heard.size());
        from -= from % 2; // a frame's left sample first
        const size_t window = static_cast<size_t>(engine::Audio::Frequency() / 50) * 2;
        double loudest = 0.0;
        for (size_t start = from; start + window <= to; start += window / 2) {
            double sum = 0.0;
            for (size_t i = start; i < start + window; ++i) {
                const bool left = (i - from) % 2 == 0;
                if (side == Side::Both || left == (side == Side::Left)) sum += double(heard[i]) * heard[i];
            }
            const double n = side == Side::Both ? window : window / 2.0;
            loudest = std::max(loudest, std::sqrt(sum / n) / 32768.0);
        }
        return loudest;
    }
    // The largest sample between two counts, in full scale.
    double Peak(size_t from, size_t to) {
        std::lock_guard<std::mutex> lock(mutex);
        to = std::min(to, heard.size());
        int peak = 0;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(heard[i])));
        return peak / 32768.0;
    }
    // The strength of one frequency (Hz) between two counts, left and right summed
    // (Goertzel's filter), per sample: a tone at amplitude a gives about a / 2.
    double Tone(size_t from, size_t to, double hz) {
        std::lock_guard<std::mutex> lock(mutex);
        to = std::min(to, heard.size());
        const double w = 2.0 * M_PI * hz / engine::Audio::Frequency();
        double s1 = 0.0, s2 = 0.0;
        size_t n = 0;
        for (size_t i = from; i + 1 < to; i += 2, ++n) {
            const double x = (heard[i] + heard[i + 1]) / 65536.0;
            const double s = x + 2.0 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        if (n == 0) return 0.0;
        return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2)) / double(n);
    }

private:
    std::string file;
    std::mutex mutex;
    std::condition_variable mixed;
    std::vector<int16_t> heard;
    long buffers = 0;
};
