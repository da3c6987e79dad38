/*
 * Measures the CPU cost of building the UI's draw list for a canvas of 200 labels, once with every
 * text changed before each build and once with the texts left alone. Both benchmarks set up an
 * engine with the standard modules, fill it through the same helper and call the UI module's
 * overlay build directly, without running an engine frame. The gap between the two timings is
 * therefore the price of changing the texts.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"

namespace {

constexpr int kLabels = 200;

// 200 short labels in a grid on one canvas, each below a panel object.
std::vector<engine::Text*> MakeLabels() {
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    root.AddComponent<engine::Canvas>();
    std::vector<engine::Text*> labels;
    for (int i = 0; i < kLabels; ++i) {
        engine::GameObject& panel = engine::GameObject::Create("Panel", root.transform());
        engine::RectTransform& rect = engine::RectTransform::Of(panel);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.pivot = {0, 0};
        // Ten columns, filled row by row: label 37 lands at x = 7 * 128 = 896, y = 3 * 36 = 108.
        // The steps exceed the 120x32 panel size, so neighbours stay 8 and 4 units apart.
        rect.anchoredPosition = {static_cast<float>(i % 10) * 128.0f, static_cast<float>(i / 10) * 36.0f};
        rect.sizeDelta = {120, 32};
        engine::GameObject& labelObject = engine::GameObject::Create("Label", panel.transform());
        engine::RectTransform::Of(labelObject).StretchToParent();
        engine::Text& label = labelObject.AddComponent<engine::Text>();
        label.fontSize = 24;
        label.alignment = engine::TextAlignment::MiddleCenter;
        labels.push_back(&label);
    }
    return labels;
}

// Two texts of the same glyphs, so the cold case measures layout, not the
// one-off rasterising of new glyphs.
const char* const kTexts[] = {"Coins 1234", "Coins 4321"};

void BM_LabelsLaidOutEveryFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::InstallStandardModules(engine);
    std::vector<engine::Text*> labels = MakeLabels();
    engine::DrawList2D list;
    int frame = 0;
    for (auto _ : state) {
        // Alternating by frame parity gives every label a string different from its previous one;
        // repeating one string would not change the text.
        const char* text = kTexts[frame++ % 2];
        for (engine::Text* label : labels) {
            label->SetText(text);
        }
        list.Clear();
        engine::UIModule::Current()->BuildOverlay(list);
        benchmark::DoNotOptimize(list.quads().data());
    }
    // The list is cleared at the start of each iteration, so this counts the last build only, not
    // a sum.
    state.counters["quads"] = static_cast<double>(list.quads().size());
}
BENCHMARK(BM_LabelsLaidOutEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_LabelsWithCachedLayout(benchmark::State& state) {
    engine::Engine engine;
    engine::InstallStandardModules(engine);
    std::vector<engine::Text*> labels = MakeLabels();
    // Set once, outside the timed loop; the first build still falls inside it.
    for (engine::Text* label : labels) {
        label->SetText(kTexts[0]);
    }
    engine::DrawList2D list;
    for (auto _ : state) {
        list.Clear();
        engine::UIModule::Current()->BuildOverlay(list);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
}
BENCHMARK(BM_LabelsWithCachedLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
