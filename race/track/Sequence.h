#pragma once
// Straight runs of a navigation graph.
#include <memory>
#include <vector>

#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

class NodeInfor;

/// A run of the graph without branch or merge inside it.
struct Sequence {
    /// Branch points between the run and the node where the split began (0 for the first run).
    int LevelBranch = 0;
    /// The run's nodes in driving order.
    std::vector<Engine::Ref<NodeInfor>> NodeInfors;
    /// Sum of the distances between consecutive nodes (m).
    float Length = 0.0f;
    /// Runs of the same list that lead into its first node.
    std::vector<Sequence*> PrevSequences;
    /// Runs of the same list that lead out of its last node.
    std::vector<Sequence*> NextSequences;
};

/// A split of a graph into runs; the links point into the same list.
using SequenceList = std::vector<std::unique_ptr<Sequence>>;

}  // namespace Vexor::Drivora2
