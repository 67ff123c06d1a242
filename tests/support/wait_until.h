#pragma once
// Waiting in the end-to-end tests for what a program under test does in its
// own time.
#include <chrono>
#include <thread>

namespace hl {

/// Polls the condition every `step` until it holds or `limit` has passed;
/// whether it held.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

/// Sleeps for the time.
inline void pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

}  // namespace hl
