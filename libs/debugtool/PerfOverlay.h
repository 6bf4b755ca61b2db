#pragma once
// The performance overlay, drawn over the game by the UI: a frame-rate monitor
// (current, average, 1 % low and a graph of the last seconds), a memory monitor
// (resident and allocated), an audio monitor (voices playing and the peak level)
// and an advanced monitor (draw calls, triangles, physics bodies and step time,
// live entities, platform and build). Each monitor shows in one of five states;
// the three small ones share a corner, the advanced one has its own.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/FrameStats.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Label;
class UIImage;
}  // namespace Engine

namespace Velmor::DebugTool {

struct PerfSources;

/// 0 full, 1 text only, 2 basic (the main figure), 3 background only, 4 off.
enum class MonitorState { Full = 0, Text = 1, Basic = 2, Background = 3, Off = 4 };
/// 0 top right, 1 top left, 2 bottom right, 3 bottom left, 4 free (stays where it is).
enum class OverlayPosition { TopRight = 0, TopLeft = 1, BottomRight = 2, BottomLeft = 3, Free = 4 };
enum class Monitor { Fps = 0, Ram = 1, Audio = 2, Advanced = 3 };

/// What the overlay read at one sampling.
struct PerfSample {
    float fps = 0, averageFps = 0, lowFps = 0;
    double residentMb = 0, allocatedMb = 0;
    int voices = 0;
    float peak = 0;
    int drawCalls = 0, triangles = 0, bodies = 0, entities = 0;
    float stepMs = 0;
};

class PerfOverlay : public Engine::Component {
    WY_COMPONENT(PerfOverlay)
public:
    static constexpr float TEXT_REFRESH = 0.25f;  // s of real time between text updates
    static constexpr float SAMPLE_EVENT = 1.0f;   // s of real time between Sampled events
    static constexpr int GRAPH_BARS = 30;

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Update() override;

    void SetOverlayEnabled(bool on);
    bool OverlayEnabled() const { return _enabled; }
    void SetBackground(bool on) { _background = on; }
    bool Background() const { return _background; }
    /// Applies every setting to the monitors.
    void RefreshParameters();
    MonitorState State(Monitor m) const { return _states[static_cast<size_t>(m)]; }
    void SetState(Monitor m, MonitorState state);
    /// Moves the frame-rate, memory and audio monitors together.
    void SetModulePosition(OverlayPosition p);
    void SetAdvancedPosition(OverlayPosition p);
    OverlayPosition Position(Monitor m) const { return _positions[static_cast<size_t>(m)]; }
    /// Builds the monitors' elements (once).
    void EnableDrawingSurface();

    const FrameStats& Frames() const { return _frames; }
    PerfSample Sample() const;
    /// The text a monitor shows now (empty when it shows none).
    std::string TextOf(Monitor m) const;
    Engine::Event<const PerfSample&> Sampled;

private:
    struct MonitorView {
        Engine::Ref<Engine::Entity> root;
        Engine::Ref<Engine::UIImage> background;
        Engine::Ref<Engine::Label> text;
        Engine::Ref<Engine::Entity> graph;
        std::vector<Engine::Ref<Engine::UIImage>> bars;
    };
    void Build(Monitor m, const char* name, Engine::Vec2 size);
    void Place();
    void Refresh();
    std::string Describe(Monitor m, bool basic, const PerfSample& s) const;

    bool _enabled = false;
    bool _background = true;
    std::array<MonitorState, 4> _states{MonitorState::Full, MonitorState::Full, MonitorState::Full, MonitorState::Full};
    std::array<OverlayPosition, 4> _positions{OverlayPosition::TopRight, OverlayPosition::TopRight,
                                              OverlayPosition::TopRight, OverlayPosition::BottomRight};
    std::array<MonitorView, 4> _views;
    const PerfSources* _sources = nullptr;
    FrameStats _frames;
    double _lastText = -1;    // s of real time
    double _lastSample = -1;  // s of real time
};

}  // namespace Velmor::DebugTool
