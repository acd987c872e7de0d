#pragma once

#include <cstdint>
#include <memory>

#include "core/curves/INormalizedViewport.h"
#include "core/curves/ITrajectoryEditSession.h"
#include "core/curves/ITrajectoryEditor.h"
#include "core/curves/ITrajectoryHitTester.h"

namespace tk::qel::core {

class IModelFactory;

// The edit session of one top view. It borrows the view's viewport (which
// must outlive it) and makes its editor and hit tester through the factory
// during construction. Starts editable, with nothing selected and no drag.
class TrajectoryEditSession : public ITrajectoryEditSession {
public:
    enum class DragTarget : std::int32_t {
        none = 0,
        node = 1,
        handleOut = 2,
        handleIn = 3,
    };

    TrajectoryEditSession(const INormalizedViewport& viewport, const IModelFactory& factory);
    ~TrajectoryEditSession() override;

    EditOutcome pressed(std::vector<TrajectoryNode>& nodes, const Point2D& point,
                        bool shift) override;
    EditOutcome dragged(std::vector<TrajectoryNode>& nodes, const Point2D& point) override;
    EditOutcome released() override;
    EditOutcome setEditable(bool editable) override;
    EditOutcome cleared(std::vector<TrajectoryNode>& nodes) override;
    EditOutcome trajectoryReplaced(const std::vector<TrajectoryNode>& nodes) override;
    std::optional<std::size_t> getSelectedIndex() const override;
    bool isDragging() const override;
    bool hasSelectedHandle(const std::vector<TrajectoryNode>& nodes,
                           HandleSide side) const override;

private:
    const INormalizedViewport& viewport_;
    std::unique_ptr<ITrajectoryEditor> editor_;
    std::unique_ptr<ITrajectoryHitTester> hitTester_;
    std::optional<std::size_t> selectedIndex_;
    DragTarget dragTarget_ = DragTarget::none;
    // The list was modified since the last commit.
    bool pendingChange_ = false;
    bool editable_ = true;
};

} // namespace tk::qel::core
