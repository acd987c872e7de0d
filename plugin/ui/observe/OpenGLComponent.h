#pragma once

#include <array>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/IAxisGizmoLayout.h"
#include "core/scene/ICaptionCache.h"
#include "core/scene/ICaptionLayout.h"
#include "core/scene/IGeometryBuilder.h"
#include "core/scene/IOrbitCamera.h"
#include "core/scene/MeshTriangle.h"
#include "core/scene/SceneMatrices.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel {

namespace core {
class ISceneFactory;
struct BillboardQuad;
} // namespace core

// The room in 3D: a grid box of the room's size, the listener's head at the
// centre, a translucent plane at ear height and, for every sounding gesture,
// its path, its source with a level halo, a shadow disc, a drop line and a
// caption with its name; an axis gizmo in the bottom-right corner. Dragging
// orbits the camera; the wheel, or a drag with Control held, zooms.
//
// The component knows nothing of the model: RoomVisualAdapter sets the room
// size and TrajectoryVisualizerAdapter the gestures, on the message thread,
// through the setters below. All geometry comes from the core scene
// builders; this class owns the OpenGL side (programs, buffers, textures,
// draw order and state). Frames are drawn on demand only.
//
// Threads: construction, mouse input and the adapters run on the message
// thread. The renderer callbacks run on JUCE's OpenGL thread (closing on the
// message thread when the context is detached). JUCE 7 creates the context
// before it takes the message-manager lock, so context creation only
// compiles programs, makes buffer ids and marks every layer for upload. A
// frame reads the scene data (room size, gestures, camera, component size)
// only while the render thread holds the message-manager lock, which JUCE
// takes for every requested frame while component painting is on; without
// it the frame draws what the buffers already hold. No lock of its own.
class OpenGLComponent : public juce::Component,
                        public juce::SettableTooltipClient,
                        public juce::OpenGLRenderer {
public:
    // Builds everything that needs no OpenGL and attaches the context.
    // [message thread]
    explicit OpenGLComponent(const core::ISceneFactory& factory);
    // Detaches the context first, so that its closing runs while every
    // member still exists. [message thread]
    ~OpenGLComponent() override;

    OpenGLComponent(const OpenGLComponent&) = delete;
    OpenGLComponent& operator=(const OpenGLComponent&) = delete;

    // The camera the user moves. [message thread]
    const core::IOrbitCamera& getCamera() const noexcept { return *camera_; }
    // Whether a size or gesture change waits for the next frame. [message
    // thread]
    bool isRoomDirty() const noexcept { return roomDirty_; }
    bool areGesturesDirty() const noexcept { return gesturesDirty_; }

    // One side of the room, in metres: a new length marks the room's layers
    // for upload and requests a frame; the same length does neither.
    // [message thread]
    void setRoomWidth(float metres);
    void setRoomHeight(float metres);
    void setRoomDepth(float metres);
    float getRoomWidth() const noexcept { return roomWidth_; }
    float getRoomHeight() const noexcept { return roomHeight_; }
    float getRoomDepth() const noexcept { return roomDepth_; }
    // The sounding gestures, copied; marks their layers for upload and
    // requests a frame on every call. [message thread]
    void setGestures(const std::vector<core::VisualizedGesture>& gestures);

    // Camera input. [message thread]
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

    // [render thread]
    void newOpenGLContextCreated() override;
    // [render thread, message manager locked for every requested frame]
    void renderOpenGL() override;
    // [the thread that closes the context, with the context current]
    void openGLContextClosing() override;

private:
    // One geometry layer on the GPU. [render thread, except the builder's
    // construction]
    struct Layer {
        std::unique_ptr<core::IGeometryBuilder> builder;
        int updateClass = 0; // kOncePerContext, kOnRoomChange or kOnGestureChange
        int depthMode = 0;   // kDepthNormal, kDepthOffset or kDepthNoWrites
        unsigned int buffer = 0;
        unsigned int primitive = 0;
        int vertexCount = 0;
        // Set when the context is made: the next locked frame uploads it.
        bool pendingUpload = false;
    };

    // One text image on the GPU. [render thread]
    struct Caption {
        float scale = 0.0f;
        std::unique_ptr<juce::OpenGLTexture> texture;
        int width = 0;
        int height = 0;
    };

    // What a frame reads from the message thread's side, taken while the
    // message manager is locked and kept for a frame drawn without it.
    // [render thread]
    struct FrameView {
        int width = 0;
        int height = 0;
        float scale = 1.0f;
        core::Matrix4 projection{};
        core::Matrix4 view{};
        core::Matrix4 gizmoProjection{};
        core::Matrix4 gizmoView{};
    };

    struct ColourProgram;
    struct CaptionProgram;

    void setRoomSide(float& side, float metres);
    void requestFrame();
    void uploadLayer(Layer& layer);
    void drawLayer(const Layer& layer);
    void buildCaptions();
    void beginLabelPass(const core::Matrix4& projection, const core::Matrix4& view);
    void endLabelPass();
    void drawLabelQuad(const core::BillboardQuad& quad, juce::OpenGLTexture& texture);
    void uploadChangedLayers();
    void takeFrameView();
    void drawCaptions();
    void drawGizmo(bool locked);
    void rebuildGizmoLabels(float scale);

    juce::OpenGLContext context_;
    std::unique_ptr<ColourProgram> colourProgram_;
    std::unique_ptr<CaptionProgram> captionProgram_;
    unsigned int captionBuffer_ = 0;
    std::unique_ptr<core::ICaptionCache> captionCache_;
    std::unique_ptr<core::ICaptionLayout> captionLayout_;
    std::vector<Caption> captions_;
    // The gestures' positions when the captions were last built: the
    // captions hang there until the next build. [render thread]
    std::vector<core::TrajectoryPoint> captionAnchors_;
    Layer gizmoLayer_;
    std::unique_ptr<core::IAxisGizmoLayout> gizmoLayout_;
    // "FRONT", "LEFT", "UP".
    std::array<Caption, 3> gizmoLabels_;
    std::vector<core::MeshTriangle> headMesh_;
    // Scene data, written on the message thread by the adapters and read by
    // the builders inside a locked frame. Metres.
    float roomWidth_ = 12.0f;
    float roomHeight_ = 12.0f;
    float roomDepth_ = 12.0f;
    std::vector<core::VisualizedGesture> gestures_;
    std::vector<Layer> layers_;
    // Written on the message thread, read and cleared by a locked frame.
    bool roomDirty_ = false;
    bool gesturesDirty_ = false;
    // Set when the context is made; cleared by the locked frame that builds
    // the captions. [render thread]
    bool captionsPending_ = false;
    std::unique_ptr<core::IOrbitCamera> camera_;
    juce::Point<int> lastMousePosition_;
    FrameView frame_; // [render thread]
};

} // namespace tk::qel
