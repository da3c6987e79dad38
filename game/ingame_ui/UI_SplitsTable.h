#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The level end's table of splits: for each checkpoint the run's time there
// beside the best run's and the difference, filled in as the popup opens.
// Hidden for a level without checkpoints; a row the run or the best has no
// time for shows a dash there.
class UI_SplitsTable : public engine::Behaviour {
public:
    struct Row {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Text> run;
        engine::Ref<engine::Text> best;
        engine::Ref<engine::Text> gap;
    };

    void OnEnable() override;

    // Scene data: the table (hidden when empty) and its rows, in course
    // order; checkpoints beyond the last row are not listed.
    engine::Ref<engine::GameObject> m_table;
    std::vector<Row> m_rows;

private:
    static void Fill(const Row& row, float run, float best);
};
