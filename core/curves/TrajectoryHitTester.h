#pragma once

#include <memory>

#include "core/curves/INormalizedViewport.h"
#include "core/curves/ITrajectoryEditor.h"
#include "core/curves/ITrajectoryHitTester.h"

namespace tk::qel::core {

class IModelFactory;

// Hit testing in the pixels of a viewport, which it borrows (it must outlive
// the tester). The factory is used only during construction.
class TrajectoryHitTester : public ITrajectoryHitTester {
public:
    TrajectoryHitTester(const INormalizedViewport& viewport, const IModelFactory& factory);
    ~TrajectoryHitTester() override;

    std::optional<std::size_t> nodeAt(const std::vector<TrajectoryNode>& nodes,
                                      const Point2D& point) const override;
    std::optional<HandleSide> handleAt(const std::vector<TrajectoryNode>& nodes, std::size_t index,
                                       const Point2D& point) const override;

private:
    const INormalizedViewport& viewport_;
    std::unique_ptr<ITrajectoryEditor> editor_;
};

} // namespace tk::qel::core
