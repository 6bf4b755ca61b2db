/*
 * Draws four monitors (frame rate, memory, audio and advanced figures) and reports samples to
 * listeners. Update feeds each frame's length to the statistics, then refreshes the texts and
 * fires Sampled at their own intervals. Settings are stored in arrays indexed by monitor, and
 * RefreshParameters applies them to the views, places the panels and refreshes the figures.
 * Setters may run before EnableDrawingSurface has built the views, as missing views are skipped
 * and the stored settings are applied after building.
 */
#include "libs/debugtool/PerfOverlay.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "libs/debugtool/MemoryProbe.h"
#include "libs/debugtool/PerfSources.h"

#include <algorithm>
#include <cstdio>

namespace Velmor::DebugTool {
namespace {

constexpr float MARGIN = 12;  // px of the reference screen
constexpr float GAP = 8;      // px between monitors
constexpr float BASIC_HEIGHT = 44;
// Indexed like `_views`, `_states` and `_positions`: Fps, Ram, Audio, Advanced. Reordering the
// monitors means reordering this too.
constexpr std::array<Engine::Vec2, 4> SIZES{{{330, 170}, {270, 170}, {270, 170}, {560, 250}}};
const Engine::Rgba BACKGROUND{0.04f, 0.05f, 0.09f, 0.78f};
const Engine::Rgba BAR{0.35f, 0.9f, 0.45f, 0.95f};

// A source nobody has set reads as the default of its type, 0 for a number, instead of being
// called.
template <class F>
auto Read(const F& f) -> decltype(f()) {
    return f ? f() : decltype(f()){};
}

// The arguments are doubles, so formats must use %f forms even for counts. Unused arguments are
// ignored, and text beyond 127 characters is cut off.
std::string Fmt(const char* format, double a, double b = 0, double c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

Engine::RectTransform& Rect(Engine::Entity& e) {
    auto* r = e.GetComponent<Engine::RectTransform>();
    return r ? *r : e.AddComponent<Engine::RectTransform>();
}

}  // namespace

void PerfOverlay::Inject(Engine::Container& c) { _sources = c.Resolve<PerfSources>(); }

void PerfOverlay::Awake() {
    // Stretched over the whole parent, so that a monitor anchored to a corner lands in the
    // parent's corner.
    Engine::RectTransform& self = Rect(GetEntity());
    self.SetAnchors({0, 0}, {1, 1});
    self.SetSizeDelta({0, 0});
    self.SetAnchoredPosition({0, 0});
}

void PerfOverlay::EnableDrawingSurface() {
    // The four views are built together, so the first one's root tells whether all exist; a second
    // call would otherwise build duplicates.
    if (_views[0].root) return;
    Build(Monitor::Fps, "PerfFps", SIZES[0]);
    Build(Monitor::Ram, "PerfRam", SIZES[1]);
    Build(Monitor::Audio, "PerfAudio", SIZES[2]);
    Build(Monitor::Advanced, "PerfAdvanced", SIZES[3]);
    RefreshParameters();
}

void PerfOverlay::Build(Monitor m, const char* name, Engine::Vec2 size) {
    Engine::Scene& scene = GetScene();
    MonitorView& v = _views[static_cast<size_t>(m)];
    Engine::Entity& root = scene.CreateEntity(name, &GetEntity());
    Rect(root).SetSizeDelta(size);
    auto& bg = root.AddComponent<Engine::UIImage>();
    bg.SetColor(BACKGROUND);
    // The panel must not catch pointer input meant for what lies beneath it.
    bg.SetRaycastTarget(false);
    Engine::Entity& text = scene.CreateEntity("Text", &root);
    Engine::RectTransform& tr = Rect(text);
    tr.SetAnchors({0, 0}, {1, 1});
    tr.SetSizeDelta({-20, -16});
    auto& label = text.AddComponent<Engine::Label>();
    label.SetFontSize(22);
    label.SetAlign(Engine::TextAlign::UpperLeft);
    v.root = &root;
    v.background = &bg;
    v.text = &label;
    if (m != Monitor::Fps) return;
    Engine::Entity& graph = scene.CreateEntity("Graph", &root);
    Engine::RectTransform& gr = Rect(graph);
    // Anchor y grows downwards, so the graph hangs on the panel's bottom edge, 56 px high and 8 px
    // above it.
    gr.SetAnchors({0, 1}, {1, 1});
    gr.SetPivot({0.5f, 1});
    gr.SetSizeDelta({-20, 56});
    gr.SetAnchoredPosition({0, -8});
    v.graph = &graph;
    const float width = 1.0f / GRAPH_BARS;
    for (int i = 0; i < GRAPH_BARS; ++i) {
        Engine::Entity& bar = scene.CreateEntity("Bar", &graph);
        Engine::RectTransform& br = Rect(bar);
        // Each bar takes an equal share of the width, left to right, matching Graph's order of
        // oldest first. The 2 px taken off below leave a gap between neighbours.
        br.SetAnchors({i * width, 0}, {(i + 1) * width, 1});
        br.SetSizeDelta({-2, 0});
        auto& img = bar.AddComponent<Engine::UIImage>();
        img.SetColor(BAR);
        img.SetRaycastTarget(false);
        img.SetFillMethod(Engine::ImageFill::Vertical);
        img.SetFillAmount(0);
        v.bars.emplace_back(&img);
    }
}

void PerfOverlay::SetOverlayEnabled(bool on) {
    _enabled = on;
    if (on) _frames.Clear();  // the figures start afresh rather than from frames it did not watch
    RefreshParameters();
}

void PerfOverlay::SetState(Monitor m, MonitorState state) {
    // A number cast from outside the enum lands on the nearest end, Full or Off.
    _states[static_cast<size_t>(m)] = std::clamp(state, MonitorState::Full, MonitorState::Off);
    RefreshParameters();
}

void PerfOverlay::SetModulePosition(OverlayPosition p) {
    for (Monitor m : {Monitor::Fps, Monitor::Ram, Monitor::Audio}) _positions[static_cast<size_t>(m)] = p;
    Place();
}

void PerfOverlay::SetAdvancedPosition(OverlayPosition p) {
    _positions[static_cast<size_t>(Monitor::Advanced)] = p;
    Place();
}

void PerfOverlay::RefreshParameters() {
    for (size_t i = 0; i < _views.size(); ++i) {
        MonitorView& v = _views[i];
        if (!v.root) continue;
        const MonitorState s = _states[i];
        // An inactive root also takes the monitor out of the row, since Place skips it.
        v.root->SetActive(_enabled && s != MonitorState::Off);
        // The Text state clears the colour rather than removing the image, so the panel keeps its
        // size and place.
        if (v.background) v.background->SetColor(_background && s != MonitorState::Text ? BACKGROUND : Engine::Rgba{0, 0, 0, 0});
        if (v.text) v.text->GetEntity().SetActive(s != MonitorState::Background);
        if (v.graph) v.graph->SetActive(s == MonitorState::Full);
        const Engine::Vec2 size = SIZES[i];
        // Sizes and active flags must be settled before Place, which reads both to stack the
        // panels; Refresh in turn checks whether the graph is active.
        Rect(*v.root).SetSizeDelta({size.x, s == MonitorState::Basic ? BASIC_HEIGHT : size.y});
    }
    Place();
    Refresh();
}

void PerfOverlay::Place() {
    // Monitors sharing a corner stack away from it: the small ones side by side, the advanced one past them.
    auto corner = [](OverlayPosition p, Engine::Vec2& anchor) {
        switch (p) {
            case OverlayPosition::TopRight: anchor = {1, 0}; return true;
            case OverlayPosition::TopLeft: anchor = {0, 0}; return true;
            case OverlayPosition::BottomRight: anchor = {1, 1}; return true;
            case OverlayPosition::BottomLeft: anchor = {0, 1}; return true;
            // Answers false and leaves the anchor alone, so a free monitor is not moved.
            case OverlayPosition::Free: return false;
        }
        return false;
    };
    float rowHeight = 0, along = MARGIN;
    Engine::Vec2 smallAnchor{0, 0};
    // One position speaks for all three small monitors, as SetModulePosition gives them the same.
    const bool smallPlaced = corner(_positions[0], smallAnchor);
    for (Monitor m : {Monitor::Fps, Monitor::Ram, Monitor::Audio}) {
        MonitorView& v = _views[static_cast<size_t>(m)];
        if (!v.root || !smallPlaced) continue;
        if (!v.root->ActiveSelf()) continue;
        Engine::RectTransform& r = Rect(*v.root);
        r.SetAnchors(smallAnchor, smallAnchor);
        r.SetPivot(smallAnchor);
        // Offsets point inwards from the corner, so they turn negative at the right and bottom
        // edges.
        const float sx = smallAnchor.x > 0.5f ? -1.0f : 1.0f, sy = smallAnchor.y > 0.5f ? -1.0f : 1.0f;
        r.SetAnchoredPosition({sx * along, sy * MARGIN});
        // At TopRight the frame rate panel sits at x -12, memory at -(12 + 330 + 8) = -350 and
        // audio at -(350 + 270 + 8) = -628. A hidden one takes no room.
        along += r.SizeDelta().x + GAP;
        rowHeight = std::max(rowHeight, r.SizeDelta().y);
    }
    MonitorView& adv = _views[static_cast<size_t>(Monitor::Advanced)];
    Engine::Vec2 anchor{0, 0};
    if (!adv.root || !corner(_positions[3], anchor)) return;
    Engine::RectTransform& r = Rect(*adv.root);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(anchor);
    const float sx = anchor.x > 0.5f ? -1.0f : 1.0f, sy = anchor.y > 0.5f ? -1.0f : 1.0f;
    // Moves past the small row only if both share a corner and the row shows something. Below a
    // row 170 px high the offset is 12 + 170 + 8 = 190; below a basic row, 12 + 44 + 8 = 64.
    const float past = (smallPlaced && anchor == smallAnchor && rowHeight > 0) ? rowHeight + GAP : 0;
    r.SetAnchoredPosition({sx * MARGIN, sy * (MARGIN + past)});
}

PerfSample PerfOverlay::Sample() const {
    PerfSample s;
    s.fps = _frames.Current();
    s.averageFps = _frames.Average();
    s.lowFps = _frames.OnePercentLow();
    s.residentMb = static_cast<double>(MemoryProbe::ResidentBytes()) / (1024.0 * 1024.0);
    s.allocatedMb = static_cast<double>(MemoryProbe::AllocatedBytes()) / (1024.0 * 1024.0);
    // Without injected sources these figures keep their defaults, while frame rate and memory
    // still work.
    if (_sources) {
        s.voices = Read(_sources->voicesPlaying);
        s.peak = Read(_sources->mixerPeak);
        s.drawCalls = Read(_sources->drawCalls);
        s.triangles = Read(_sources->triangles);
        s.bodies = Read(_sources->physicsBodies);
        s.stepMs = Read(_sources->physicsStepMs);
        s.entities = Read(_sources->liveEntities);
    }
    return s;
}

std::string PerfOverlay::Describe(Monitor m, bool basic, const PerfSample& s) const {
    switch (m) {
        case Monitor::Fps:
            return basic ? Fmt("%.0f FPS", s.fps) : Fmt("%.0f FPS\navg %.0f   1%% low %.0f", s.fps, s.averageFps, s.lowFps);
        case Monitor::Ram:
            return basic ? Fmt("RAM %.0f MB", s.residentMb)
                         : Fmt("RAM %.0f MB\nheap %.1f MB", s.residentMb, s.allocatedMb);
        case Monitor::Audio:
            // The peak is a fraction shown in percent: 0.5 gives "peak 50%".
            return basic ? Fmt("voices %.0f", s.voices) : Fmt("voices %.0f\npeak %.0f%%", s.voices, s.peak * 100.0);
        case Monitor::Advanced: {
            std::string t = Fmt("draw calls %.0f   triangles %.0f", s.drawCalls, s.triangles);
            if (basic) return t;
            t += Fmt("\nbodies %.0f   step %.2f ms", s.bodies, s.stepMs);
            t += Fmt("\nentities %.0f", s.entities);
            if (_sources) t += "\n" + _sources->platform + "   " + _sources->build;
            return t;
        }
    }
    return {};
}

std::string PerfOverlay::TextOf(Monitor m) const {
    const MonitorView& v = _views[static_cast<size_t>(m)];
    // Gives the text as seen on screen: the label keeps its string while hidden, so visibility is
    // checked first.
    if (!_enabled || !v.text || !v.root || !v.root->ActiveInHierarchy() || !v.text->GetEntity().ActiveSelf()) return {};
    return v.text->Text();
}

void PerfOverlay::Refresh() {
    const PerfSample s = Sample();
    for (size_t i = 0; i < _views.size(); ++i) {
        MonitorView& v = _views[i];
        // Hidden monitors get their text too, so it is there when they are shown again.
        if (v.text) v.text->SetText(Describe(static_cast<Monitor>(i), _states[i] == MonitorState::Basic, s));
    }
    MonitorView& fps = _views[0];
    if (fps.graph && fps.graph->ActiveSelf()) {
        const std::vector<float> graph = _frames.Graph(GRAPH_BARS);
        // The tallest bar sets the scale, but never below 60, so low rates look low: at a steady
        // 30 bars fill half, and with a top of 120 a 60 also fills half. GRAPH_BARS must be above
        // 0, or there is no largest element to read.
        const float top = std::max(60.0f, *std::max_element(graph.begin(), graph.end()));
        for (size_t i = 0; i < fps.bars.size() && i < graph.size(); ++i)
            if (fps.bars[i]) fps.bars[i]->SetFillAmount(graph[i] / top);
    }
}

void PerfOverlay::Update() {
    if (!_enabled) return;
    _frames.AddFrame(GetTime().UnscaledDeltaTime());
    const double now = GetTime().RealNowPrecise();
    // A negative time means no refresh yet, so the first text comes at once.
    if (_lastText < 0 || now - _lastText >= TEXT_REFRESH) {
        _lastText = now;
        Refresh();
    }
    // The first sample instead waits a full interval, leaving time for frames to gather.
    if (_lastSample < 0) _lastSample = now;
    if (now - _lastSample >= SAMPLE_EVENT) {
        _lastSample = now;
        Sampled.Invoke(Sample());
    }
}

}  // namespace Velmor::DebugTool
