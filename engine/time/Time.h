#pragma once
// The clocks. Game time is scaled and stops at time scale 0; real time is not.
// Both are virtual: the frame loop says how much time a frame took, so a test
// can advance ten seconds in microseconds. Inside a fixed step DeltaTime() is
// the fixed step. While the app is paused (a phone's background) neither runs:
// frames still come, with no time in them, and only the device's clock goes on.
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float FIXED_DELTA = 0.02f;  // s, 50 physics steps per second
    static constexpr float MAX_DELTA = 0.3333f;  // s, a frame never counts for more

    /// Seconds of game time since start.
    float Now() const { return static_cast<float>(_gameTime); }
    double NowPrecise() const { return _gameTime; }
    /// Seconds of real time since start (the app's time on the screen).
    float RealNow() const { return static_cast<float>(_realTime); }
    double RealNowPrecise() const { return _realTime; }
    /// Game seconds this frame (the fixed step inside FixedUpdate).
    float DeltaTime() const { return _inFixedStep ? FIXED_DELTA * _timeScale : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return FIXED_DELTA; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return _frameCount; }
    /// The app is off the screen: game and real time stand still (offers, screens and
    /// ads on real time wait with the game) until it comes back.
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    /// Seconds the device's clock ran since start, the app's pauses included.
    double DeviceNowPrecise() const { return _deviceTime; }
    bool InFixedStep() const { return _inFixedStep; }

    /// Frames per second the game asks for (0: as fast as possible).
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Driven by the scene's frame loop.
    void BeginFrame(float realDelta);
    /// How many fixed steps this frame owes, consuming them from the accumulator.
    int TakeFixedSteps();
    void SetInFixedStep(bool inStep) { _inFixedStep = inStep; }
    /// Game time at the current fixed step (advances 0.02 s per step).
    double FixedTime() const { return _fixedTime; }
    void AdvanceFixedTime() { _fixedTime += FIXED_DELTA; }

private:
    double _gameTime = 0;
    double _realTime = 0;
    double _deviceTime = 0;
    double _fixedTime = 0;
    double _accumulator = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    int64_t _frameCount = 0;
    int _targetFrameRate = 0;
    bool _inFixedStep = false;
    bool _paused = false;
};

}  // namespace Engine
