/*
 * Draws the scene on demand: setters and mouse input change plain members and request a frame, and
 * the render callback turns what changed into buffers and textures and draws them. A new context
 * starts with empty buffers and marks everything as pending, the next locked frame fills them, and
 * closing the context releases them and zeroes their ids, so that the cycle can start again.
 * Within a frame, uploads come first, then the layers in the order of layers_, then the captions,
 * then the gizmo. The drawing helpers rely on the program, matrices and blend state set before
 * them.
 */
#include "plugin/ui/observe/OpenGLComponent.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "core/factory/ISceneFactory.h"
#include "core/model/app/Color.h"
#include "core/scene/BillboardQuad.h"
#include "core/scene/Geometry.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/observe/GizmoViewport.h"
#include "uicore/mesh/ObjModel.h"

namespace tk::qel {

using namespace juce::gl;

namespace {

// When a layer is uploaded again. A new context refills each layer whatever its class; the other
// two classes also follow roomDirty_ and gesturesDirty_.
constexpr int kOncePerContext = 0;
constexpr int kOnRoomChange = 1;
constexpr int kOnGestureChange = 2;

// How a layer uses the depth buffer. renderOpenGL switches on these values, and one it does not
// list is drawn as kDepthNormal.
constexpr int kDepthNormal = 0;
constexpr int kDepthOffset = 1;
constexpr int kDepthNoWrites = 2;

// A Control-drag of 100 pixels downwards gives zoomBy(0.5).
constexpr float kZoomPerDragPixel = 0.005f;
// Negative so that both inputs agree: an upward drag has a negative dy, and an upward wheel step
// has a positive deltaY, so each passes a negative amount to zoomBy.
constexpr float kZoomPerWheelStep = -0.35f;

// Text heights are multiplied by the display scale before rasterising, but paddings are not: at
// scale 2 a caption image is 28 + 8 = 36 pixels high.
constexpr float kCaptionTextHeight = 14.0f;
constexpr int kCaptionPadding = 8;
constexpr std::uint8_t kCaptionAlpha = 0xCC;
constexpr float kLabelTextHeight = 10.0f;
constexpr int kLabelPadding = 4;

// Three position floats and four colour floats, 28 bytes in all. It must match the vertices the
// geometry builders produce and the offsets in drawLayer.
constexpr GLsizei kGeometryStride = 7 * sizeof(float);
// Three position floats and two texture coordinates, 20 bytes, in the order drawLabelQuad writes
// them.
constexpr GLsizei kQuadStride = 5 * sizeof(float);
constexpr int kQuadVertices = 6;

// One labelled axis. Entry i of the table below belongs to gizmoLabels_[i], so both arrays must
// keep the same length and order.
struct AxisGizmoAxis {
    const char* label;
    core::TrajectoryPoint direction;
};

// The gizmo's labels, anchored at the tips of its axes.
constexpr std::array<AxisGizmoAxis, 3> kAxisGizmoAxes{{
    {"FRONT", {0.0f, 0.0f, -1.0f}},
    {"LEFT", {-1.0f, 0.0f, 0.0f}},
    {"UP", {0.0f, 1.0f, 0.0f}},
}};

// Legacy GLSL with no version line, to match JUCE's default (compatibility)
// context.
constexpr const char* kColourVertexShader = R"(
            attribute vec3 position;
            attribute vec4 sourceColour;
            uniform mat4 projectionMatrix;
            uniform mat4 viewMatrix;
            varying vec4 fragColour;
            void main()
            {
                fragColour = sourceColour;
                gl_Position = projectionMatrix * viewMatrix * vec4(position, 1.0);
            }
)";

// Passes the interpolated colour on with its alpha not multiplied in, as the GL_SRC_ALPHA blend of
// the scene pass expects.
constexpr const char* kColourFragmentShader = R"(
            varying vec4 fragColour;
            void main()
            {
                gl_FragColor = fragColour;
            }
)";

// The attribute and uniform names must match the strings looked up in newOpenGLContextCreated. A
// name that differs gives a null handle, and its uses are then skipped without an error.
constexpr const char* kCaptionVertexShader = R"(
            attribute vec3 position;
            attribute vec2 textureCoordinateIn;
            uniform mat4 projectionMatrix;
            uniform mat4 viewMatrix;
            varying vec2 textureCoordinate;
            void main()
            {
                textureCoordinate = textureCoordinateIn;
                gl_Position = projectionMatrix * viewMatrix * vec4(position, 1.0);
            }
)";

// The texel goes out unchanged with its colour already multiplied by alpha, so it needs the GL_ONE
// blend that beginLabelPass sets.
constexpr const char* kCaptionFragmentShader = R"(
            uniform sampler2D captionTexture;
            varying vec2 textureCoordinate;
            void main()
            {
                gl_FragColor = texture2D(captionTexture, textureCoordinate);
            }
)";

using Attribute = juce::OpenGLShaderProgram::Attribute;
using Uniform = juce::OpenGLShaderProgram::Uniform;

// A program from the two stages, or nothing when a stage does not compile
// or the program does not link.
std::unique_ptr<juce::OpenGLShaderProgram>
compileProgram(const juce::OpenGLContext& context, const char* vertex, const char* fragment) {
    // The context is only needed to create the program here; the caller makes the result current
    // with use().
    auto program = std::make_unique<juce::OpenGLShaderProgram>(context);
    if (!program->addShader(vertex, GL_VERTEX_SHADER) ||
        !program->addShader(fragment, GL_FRAGMENT_SHADER) || !program->link())
        return nullptr;
    return program;
}

// Nothing for an attribute or uniform the driver does not report (unused
// ones are optimised away), so that every use can skip it.
std::unique_ptr<Attribute> findAttribute(const juce::OpenGLShaderProgram& program,
                                         const char* name) {
    if (glGetAttribLocation(program.getProgramID(), name) < 0)
        return nullptr;
    return std::make_unique<Attribute>(program, name);
}

std::unique_ptr<Uniform> findUniform(const juce::OpenGLShaderProgram& program, const char* name) {
    // Uniform looks up its own location when constructed and holds a negative id when the name is
    // not found, so no separate query is needed as for attributes.
    auto uniform = std::make_unique<Uniform>(program, name);
    if (uniform->uniformID < 0)
        return nullptr;
    return uniform;
}

// Describes the attribute within the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// the buffer must be bound first. The offset counts floats: 3 becomes 12 bytes.
void pointAttribute(const Attribute* attribute, GLint floats, GLsizei stride,
                    std::size_t offsetFloats) {
    if (attribute == nullptr)
        return;
    // OpenGL takes the offset into the bound buffer in a pointer's place.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const void* offset = reinterpret_cast<const void*>(offsetFloats * sizeof(float));
    glVertexAttribPointer(attribute->attributeID, floats, GL_FLOAT, GL_FALSE, stride, offset);
    glEnableVertexAttribArray(attribute->attributeID);
}

void disableAttribute(const Attribute* attribute) {
    if (attribute != nullptr)
        glDisableVertexAttribArray(attribute->attributeID);
}

// Writes to the program in use, so use() must come before it. GL_FALSE means that the matrix is
// passed untransposed, in OpenGL's column-major order.
void setMatrix(const Uniform* uniform, const core::Matrix4& matrix) {
    if (uniform != nullptr)
        uniform->setMatrix4(matrix.data(), 1, GL_FALSE);
}

core::Color coreColour(std::uint32_t argb) {
    return core::makeColorFromArgb(argb);
}

// Parses the OBJ text embedded in the binary and copies each triangle's three corners into the
// core type. It runs once, in the constructor's initialiser list, before the head's two builders
// are created.
std::vector<core::MeshTriangle> loadHeadMesh() {
    uicore::ObjModel model;
    model.loadFromString(
        juce::String::fromUTF8(BinaryData::dummyhead_obj, BinaryData::dummyhead_objSize));
    std::vector<core::MeshTriangle> mesh;
    mesh.reserve(model.getTriangles().size());
    for (const auto& triangle : model.getTriangles()) {
        core::MeshTriangle& out = mesh.emplace_back();
        for (std::size_t corner = 0; corner < 3; ++corner)
            out.corners[corner] = {triangle[corner][0], triangle[corner][1], triangle[corner][2]};
    }
    return mesh;
}

// A text image on a transparent ground, the text centred; nothing when the
// text has no width.
std::unique_ptr<juce::OpenGLTexture> rasterise(const juce::String& text, float textHeight,
                                               int padding, juce::Colour colour, int& width,
                                               int& height) {
    // Zeroed first, so that the early return leaves no stale size beside a null texture.
    width = 0;
    height = 0;
    const juce::Font font(textHeight);
    const int textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
    if (textWidth < 1)
        return nullptr;
    // The image is cleared to transparent. A software image keeps its pixels in ordinary memory
    // instead of a native graphics object. Half the padding ends up on each side, because the text
    // is centred.
    juce::Image image(juce::Image::ARGB, textWidth + padding,
                      static_cast<int>(std::ceil(textHeight)) + padding, true,
                      juce::SoftwareImageType());
    {
        // The inner scope ends the Graphics object before the image is read for the texture, so
        // that drawing is complete by then.
        juce::Graphics g(image);
        g.setFont(font);
        g.setColour(colour);
        g.drawText(text, image.getBounds(), juce::Justification::centred, false);
    }
    auto texture = std::make_unique<juce::OpenGLTexture>();
    // Creates the OpenGL texture, so it needs a current context; that is why captions are
    // rasterised during a frame and not in the setters.
    texture->loadImage(image);
    width = image.getWidth();
    height = image.getHeight();
    return texture;
}

} // namespace

// The program for coloured geometry with its handles, each null when the driver does not report
// the name. The struct is only created when the program links, so a non-null colourProgram_
// implies a usable program.
struct OpenGLComponent::ColourProgram {
    std::unique_ptr<juce::OpenGLShaderProgram> program;
    std::unique_ptr<Attribute> position;
    std::unique_ptr<Attribute> sourceColour;
    std::unique_ptr<Uniform> projectionMatrix;
    std::unique_ptr<Uniform> viewMatrix;
};

// The same arrangement for textured text quads. It can be missing on its own: the scene and the
// gizmo's axes are then drawn without text.
struct OpenGLComponent::CaptionProgram {
    std::unique_ptr<juce::OpenGLShaderProgram> program;
    std::unique_ptr<Attribute> position;
    std::unique_ptr<Attribute> textureCoordinateIn;
    std::unique_ptr<Uniform> projectionMatrix;
    std::unique_ptr<Uniform> viewMatrix;
    std::unique_ptr<Uniform> captionTexture;
};

OpenGLComponent::OpenGLComponent(const core::ISceneFactory& factory)
    : captionCache_(factory.createCaptionCache())
    , captionLayout_(factory.createCaptionLayout())
    , gizmoLayout_(factory.createAxisGizmoLayout())
    , headMesh_(loadHeadMesh())
    , camera_(factory.createOrbitCamera()) {
    gizmoLayer_.builder = factory.createAxisGizmoGeometryBuilder(coreColour(style::accentBright));

    // Appends to layers_, and the order of the calls below is the drawing order. Layers that write
    // depth come first, so that the translucent ones after them are tested against a filled depth
    // buffer.
    const auto addLayer = [this](std::unique_ptr<core::IGeometryBuilder> builder, int updateClass,
                                 int depthMode) {
        Layer& layer = layers_.emplace_back();
        layer.builder = std::move(builder);
        layer.updateClass = updateClass;
        layer.depthMode = depthMode;
    };
    const core::Color insetWell = coreColour(style::insetWell);
    const core::Color accentBright = coreColour(style::accentBright);
    // The builders are handed the component's own room, gesture and mesh members here and are
    // later run by build() without arguments, so these members must stay in place as long as the
    // layers.
    addLayer(factory.createGridGeometryBuilder(roomWidth_, roomHeight_, roomDepth_,
                                               coreColour(style::viewFrame),
                                               coreColour(style::accent), insetWell),
             kOnRoomChange, kDepthNormal);
    // The fill is pushed back in depth and drawn before the wire, which shares the same triangles;
    // at equal depth GL_LESS would reject the wire.
    addLayer(factory.createHeadFillGeometryBuilder(headMesh_, insetWell), kOncePerContext,
             kDepthOffset);
    addLayer(factory.createHeadWireGeometryBuilder(headMesh_, accentBright), kOncePerContext,
             kDepthNormal);
    addLayer(factory.createTrajectoryGeometryBuilder(gestures_), kOnGestureChange, kDepthNormal);
    addLayer(factory.createSourceGeometryBuilder(gestures_, insetWell), kOnGestureChange,
             kDepthNormal);
    addLayer(factory.createEarLevelPlaneGeometryBuilder(roomWidth_, roomDepth_, accentBright),
             kOnRoomChange, kDepthNoWrites);
    addLayer(factory.createSourceShadowGeometryBuilder(gestures_), kOnGestureChange,
             kDepthNoWrites);
    addLayer(factory.createSourceDropLineGeometryBuilder(gestures_), kOnGestureChange,
             kDepthNoWrites);
    addLayer(factory.createHaloGeometryBuilder(gestures_), kOnGestureChange, kDepthNoWrites);

    // Eight bits for each colour channel and for alpha, 16 bits of depth and no stencil.
    juce::OpenGLPixelFormat format(8, 8, 16, 0);
    format.multisamplingLevel = 4;
    context_.setPixelFormat(format);
    context_.setMultisamplingEnabled(true);
    // Needed for more than painting child components: it makes JUCE hold the message-manager lock
    // during a frame, and without that lock no layer would ever be uploaded.
    context_.setComponentPaintingEnabled(true);
    context_.setContinuousRepainting(false);
    context_.setRenderer(this);
    // Attaching comes last, because the render thread may call back from then on. The pixel format
    // has to be set before it, and the layers have to be complete.
    context_.attachTo(*this);
}

OpenGLComponent::~OpenGLComponent() {
    context_.detach();
}

void OpenGLComponent::setRoomWidth(float metres) {
    setRoomSide(roomWidth_, metres);
}

void OpenGLComponent::setRoomHeight(float metres) {
    setRoomSide(roomHeight_, metres);
}

void OpenGLComponent::setRoomDepth(float metres) {
    setRoomSide(roomDepth_, metres);
}

void OpenGLComponent::setGestures(const std::vector<core::VisualizedGesture>& gestures) {
    gestures_ = gestures;
    gesturesDirty_ = true;
    requestFrame();
}

// Shared by the three setters. There is one flag for all sides, so a change of any side rebuilds
// each kOnRoomChange layer. The flag is set before the frame is requested, so that this frame sees
// it.
void OpenGLComponent::setRoomSide(float& side, float metres) {
    if (side == metres)
        return;
    side = metres;
    roomDirty_ = true;
    requestFrame();
}

// Only schedules a frame and returns, so several changes made before the next frame are uploaded
// together.
void OpenGLComponent::requestFrame() {
    context_.triggerRepaint();
}

void OpenGLComponent::mouseDown(const juce::MouseEvent& event) {
    lastMousePosition_ = event.getPosition();
}

void OpenGLComponent::mouseDrag(const juce::MouseEvent& event) {
    const juce::Point<int> position = event.getPosition();
    // The step since the previous event, not the distance from the mouse-down point, so that each
    // pixel of movement counts once.
    const auto dx = static_cast<float>(position.x - lastMousePosition_.x);
    const auto dy = static_cast<float>(position.y - lastMousePosition_.y);
    lastMousePosition_ = position;
    if (event.mods.isCtrlDown())
        camera_->zoomBy(dy * kZoomPerDragPixel);
    else
        camera_->orbitBy(dx, dy);
    requestFrame();
}

void OpenGLComponent::mouseWheelMove(const juce::MouseEvent&,
                                     const juce::MouseWheelDetails& wheel) {
    camera_->zoomBy(wheel.deltaY * kZoomPerWheelStep);
    requestFrame();
}

// The two programs are built independently. Without the colour program a frame only clears the
// background; without the caption program only the text is left out.
void OpenGLComponent::newOpenGLContextCreated() {
    // The message manager is not locked yet: nothing of the scene data is
    // read here. The next locked frame uploads every layer and builds the
    // captions.
    if (auto program = compileProgram(context_, kColourVertexShader, kColourFragmentShader)) {
        auto colour = std::make_unique<ColourProgram>();
        colour->program = std::move(program);
        colour->program->use();
        colour->position = findAttribute(*colour->program, "position");
        colour->sourceColour = findAttribute(*colour->program, "sourceColour");
        colour->projectionMatrix = findUniform(*colour->program, "projectionMatrix");
        colour->viewMatrix = findUniform(*colour->program, "viewMatrix");
        colourProgram_ = std::move(colour);
    }
    if (auto program = compileProgram(context_, kCaptionVertexShader, kCaptionFragmentShader)) {
        auto caption = std::make_unique<CaptionProgram>();
        caption->program = std::move(program);
        caption->program->use();
        caption->position = findAttribute(*caption->program, "position");
        caption->textureCoordinateIn = findAttribute(*caption->program, "textureCoordinateIn");
        caption->projectionMatrix = findUniform(*caption->program, "projectionMatrix");
        caption->viewMatrix = findUniform(*caption->program, "viewMatrix");
        caption->captionTexture = findUniform(*caption->program, "captionTexture");
        captionProgram_ = std::move(caption);
    }
    // A fresh buffer id has no contents, so even kOncePerContext layers are marked here. The zero
    // test keeps an id that already exists from being overwritten and lost.
    const auto prepare = [](Layer& layer) {
        if (layer.buffer == 0)
            glGenBuffers(1, &layer.buffer);
        layer.pendingUpload = true;
    };
    for (Layer& layer : layers_)
        prepare(layer);
    prepare(gizmoLayer_);
    if (captionBuffer_ == 0)
        glGenBuffers(1, &captionBuffer_);
    // Text needs the gestures, so it waits for a locked frame just as the layers do.
    captionsPending_ = true;
}

// Runs the builder on the CPU and copies the result to the GPU. The builder reads scene data owned
// by the message thread, so this is only called from a locked frame.
void OpenGLComponent::uploadLayer(Layer& layer) {
    layer.pendingUpload = false;
    const core::Geometry geometry = layer.builder->build();
    layer.primitive =
        geometry.primitive == core::GeometryPrimitive::triangles ? GL_TRIANGLES : GL_LINES;
    // With no buffer there is nothing to fill; a count of zero makes drawLayer skip the layer.
    if (layer.buffer == 0) {
        layer.vertexCount = 0;
        return;
    }
    layer.vertexCount = static_cast<int>(core::vertexCount(geometry));
    glBindBuffer(GL_ARRAY_BUFFER, layer.buffer);
    // Replaces the buffer's whole storage, so the geometry may grow, shrink or become empty
    // between uploads. The size is in bytes: one triangle is 3 × 7 floats, or 84 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(float)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
}

// Expects the colour program in use with its matrices set, and takes the depth state as the caller
// left it, so that scene layers and the gizmo can share it.
void OpenGLComponent::drawLayer(const Layer& layer) {
    if (layer.buffer == 0 || layer.vertexCount == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, layer.buffer);
    pointAttribute(colourProgram_->position.get(), 3, kGeometryStride, 0);
    pointAttribute(colourProgram_->sourceColour.get(), 4, kGeometryStride, 3);
    glDrawArrays(layer.primitive, 0, layer.vertexCount);
    disableAttribute(colourProgram_->position.get());
    disableAttribute(colourProgram_->sourceColour.get());
}

// Entry i of captions_ and captionAnchors_ belongs to gestures_[i]. The anchors are renewed on
// each call, while textures are replaced only for the indices the cache returns, so an unlisted
// caption can move without being rasterised again.
void OpenGLComponent::buildCaptions() {
    const auto scale = static_cast<float>(context_.getRenderingScale());
    // Shrinking releases the textures of the removed captions.
    captions_.resize(gestures_.size());
    captionAnchors_.clear();
    for (const core::VisualizedGesture& gesture : gestures_)
        captionAnchors_.push_back(gesture.position);

    for (const std::size_t index : captionCache_->whichNeedRasterizing(gestures_, scale)) {
        if (index >= captions_.size())
            continue;
        Caption& caption = captions_[index];
        caption.scale = scale;
        // The old image is dropped before the name is checked, so a gesture whose name has become
        // empty loses its caption instead of keeping the previous one.
        caption.texture.reset();
        caption.width = 0;
        caption.height = 0;
        const core::VisualizedGesture& gesture = gestures_[index];
        if (gesture.name.empty())
            continue;
        // Only red, green and blue come from the gesture; the alpha is fixed at 0xCC, which is 204
        // of 255 or 80 percent.
        const core::Color colour = core::makeColorFromArgbString(gesture.colour);
        caption.texture = rasterise(
            juce::String::fromUTF8(gesture.name.data(), static_cast<int>(gesture.name.size())),
            kCaptionTextHeight * scale, kCaptionPadding,
            juce::Colour(colour.red, colour.green, colour.blue, kCaptionAlpha), caption.width,
            caption.height);
    }
}

// Rebuilds all labels together at one scale, which lets drawGizmo check the first label alone to
// decide for the whole set.
void OpenGLComponent::rebuildGizmoLabels(float scale) {
    for (std::size_t i = 0; i < gizmoLabels_.size(); ++i) {
        Caption& label = gizmoLabels_[i];
        label.scale = scale;
        label.texture = rasterise(kAxisGizmoAxes[i].label, kLabelTextHeight * scale, kLabelPadding,
                                  juce::Colour(style::accentBright), label.width, label.height);
    }
}

// Sets up everything drawLabelQuad depends on: program, matrices, texture unit, blending, buffer
// and attribute layout. The caller must have checked captionProgram_ and must finish with
// endLabelPass.
void OpenGLComponent::beginLabelPass(const core::Matrix4& projection, const core::Matrix4& view) {
    const CaptionProgram& caption = *captionProgram_;
    caption.program->use();
    setMatrix(caption.projectionMatrix.get(), projection);
    setMatrix(caption.viewMatrix.get(), view);
    // A sampler uniform takes the number of a texture unit, not a texture id; 0 matches the
    // GL_TEXTURE0 made active below.
    if (caption.captionTexture != nullptr)
        caption.captionTexture->set(0);
    context_.extensions.glActiveTexture(GL_TEXTURE0);
    // JUCE's images hold premultiplied pixels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, captionBuffer_);
    pointAttribute(caption.position.get(), 3, kQuadStride, 0);
    pointAttribute(caption.textureCoordinateIn.get(), 2, kQuadStride, 3);
}

void OpenGLComponent::endLabelPass() {
    disableAttribute(captionProgram_->position.get());
    disableAttribute(captionProgram_->textureCoordinateIn.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Returns to the blending that coloured geometry needs; the gizmo's axes are drawn after the
    // caption pass and rely on it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Must be called between beginLabelPass and endLabelPass. The one caption buffer is refilled for
// each quad, so each is drawn before the next is written.
void OpenGLComponent::drawLabelQuad(const core::BillboardQuad& quad, juce::OpenGLTexture& texture) {
    // JUCE stores image rows bottom-up, so v = 1 is the image's top row.
    struct Corner {
        const core::TrajectoryPoint& point;
        float u;
        float v;
    };
    // Two triangles that share the diagonal from top left to bottom right, so those two corners
    // appear twice.
    const std::array<Corner, kQuadVertices> corners{{
        {quad.topLeft, 0.0f, 1.0f},
        {quad.bottomLeft, 0.0f, 0.0f},
        {quad.bottomRight, 1.0f, 0.0f},
        {quad.topLeft, 0.0f, 1.0f},
        {quad.bottomRight, 1.0f, 0.0f},
        {quad.topRight, 1.0f, 1.0f},
    }};
    // Six corners of five floats make 30 floats, or 120 bytes.
    std::array<float, kQuadVertices * 5> vertices{};
    std::size_t at = 0;
    for (const Corner& corner : corners) {
        vertices[at++] = corner.point.x;
        vertices[at++] = corner.point.y;
        vertices[at++] = corner.point.z;
        vertices[at++] = corner.u;
        vertices[at++] = corner.v;
    }
    // New storage for the same buffer object, so the attribute pointers set in beginLabelPass
    // still apply.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(vertices)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    texture.bind();
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertices);
}

// Brings the GPU side up to date with the scene data. The caller holds the message-manager lock,
// so no setter can run between reading the flags and clearing them.
void OpenGLComponent::uploadChangedLayers() {
    for (Layer& layer : layers_) {
        const bool changed = layer.pendingUpload ||
                             (roomDirty_ && layer.updateClass == kOnRoomChange) ||
                             (gesturesDirty_ && layer.updateClass == kOnGestureChange);
        if (changed)
            uploadLayer(layer);
    }
    if (gizmoLayer_.pendingUpload)
        uploadLayer(gizmoLayer_);
    // Captions depend on the gestures and not on the room's size, so a room change alone leaves
    // them untouched.
    if (gesturesDirty_ || captionsPending_)
        buildCaptions();
    // Cleared only after the loop and the captions have used them, since several layers share each
    // flag.
    roomDirty_ = false;
    gesturesDirty_ = false;
    captionsPending_ = false;
}

void OpenGLComponent::takeFrameView() {
    const auto scale = static_cast<float>(context_.getRenderingScale());
    frame_.scale = scale;
    // Component sizes are logical and OpenGL needs physical pixels: a width of 400 at scale 1.5
    // becomes 600.
    frame_.width = juce::roundToInt(scale * static_cast<float>(getWidth()));
    frame_.height = juce::roundToInt(scale * static_cast<float>(getHeight()));
    // A component with no height yet would otherwise cause a division by zero.
    const float aspect = frame_.height < 1
                             ? 1.0f
                             : static_cast<float>(frame_.width) / static_cast<float>(frame_.height);
    frame_.projection = camera_->getProjectionMatrix(aspect);
    frame_.view = camera_->getViewMatrix();
    // The gizmo is drawn into a square viewport, so its aspect ratio is 1 whatever the component's
    // shape.
    frame_.gizmoProjection = camera_->getProjectionMatrix(1.0f);
    frame_.gizmoView = camera_->getGizmoViewMatrix();
}

void OpenGLComponent::renderOpenGL() {
    const juce::Colour background(style::insetWell);
    glClearColor(background.getFloatRed(), background.getFloatGreen(), background.getFloatBlue(),
                 background.getFloatAlpha());
    // Clearing depth only works while depth writes are enabled, which is why each path that turns
    // the mask off turns it on again.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (colourProgram_ == nullptr)
        return;

    // JUCE holds the message-manager lock here for every requested frame;
    // should it ever not, the frame shows the buffers and camera it has.
    const bool locked = juce::MessageManager::existsAndIsLockedByCurrentThread();
    if (locked) {
        uploadChangedLayers();
        takeFrameView();
    }

    // The state is set anew in each frame, because JUCE paints components through the same context
    // and may leave it changed.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_MULTISAMPLE);
    glViewport(0, 0, frame_.width, frame_.height);

    colourProgram_->program->use();
    setMatrix(colourProgram_->projectionMatrix.get(), frame_.projection);
    setMatrix(colourProgram_->viewMatrix.get(), frame_.view);
    for (const Layer& layer : layers_) {
        switch (layer.depthMode) {
        case kDepthOffset:
            // Pushed back, so the wire drawn over it stays visible.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 1.0f);
            drawLayer(layer);
            glDisable(GL_POLYGON_OFFSET_FILL);
            break;
        case kDepthNoWrites:
            // Translucent: tested against depth, hiding nothing drawn later.
            glDepthMask(GL_FALSE);
            drawLayer(layer);
            glDepthMask(GL_TRUE);
            break;
        default:
            drawLayer(layer);
            break;
        }
    }

    // Text and gizmo are drawn without writing depth, so the transparent edges of one caption's
    // quad cannot hide another caption.
    glDepthMask(GL_FALSE);
    drawCaptions();
    drawGizmo(locked);
    glDepthMask(GL_TRUE);
}

void OpenGLComponent::drawCaptions() {
    if (captionProgram_ == nullptr)
        return;
    beginLabelPass(frame_.projection, frame_.view);
    // The smaller of the two counts keeps the index valid for both lists.
    const std::size_t count = std::min(captionAnchors_.size(), captions_.size());
    for (std::size_t i = 0; i < count; ++i) {
        Caption& caption = captions_[i];
        if (caption.texture == nullptr)
            continue;
        // Still depth-tested: the head hides a caption behind it.
        if (const auto quad =
                captionLayout_->layOut(captionAnchors_[i], caption.width, caption.height,
                                       frame_.view, frame_.height, caption.scale))
            drawLabelQuad(*quad, *caption.texture);
    }
    endLabelPass();
}

// Draws axes and labels into their own small viewport on top of the finished scene. Nothing is
// drawn when the component is too small for the square.
void OpenGLComponent::drawGizmo(bool locked) {
    const auto square = gizmoViewportFor(frame_.width, frame_.height, frame_.scale);
    if (!square)
        return;
    // Text is rasterised only while the message manager is locked.
    if (locked && (gizmoLabels_[0].texture == nullptr || gizmoLabels_[0].scale != frame_.scale))
        rebuildGizmoLabels(frame_.scale);

    // Like GizmoViewport, glViewport measures y upwards from the bottom edge, so the values need
    // no flipping.
    glViewport(square->x, square->y, square->size, square->size);
    // The depth buffer still holds the scene, which would otherwise cut into the gizmo.
    glDisable(GL_DEPTH_TEST);
    // Selected again because drawCaptions may have left the caption program in use.
    colourProgram_->program->use();
    setMatrix(colourProgram_->projectionMatrix.get(), frame_.gizmoProjection);
    setMatrix(colourProgram_->viewMatrix.get(), frame_.gizmoView);
    drawLayer(gizmoLayer_);

    if (captionProgram_ != nullptr) {
        beginLabelPass(frame_.gizmoProjection, frame_.gizmoView);
        for (std::size_t i = 0; i < gizmoLabels_.size(); ++i) {
            Caption& label = gizmoLabels_[i];
            if (label.texture == nullptr)
                continue;
            if (const auto quad =
                    gizmoLayout_->layOut(kAxisGizmoAxes[i].direction, label.width, label.height,
                                         frame_.gizmoView, square->size))
                drawLabelQuad(*quad, *label.texture);
        }
        endLabelPass();
    }
    // Undoes the gizmo's own settings, so that the frame ends with depth testing on and the full
    // viewport.
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, frame_.width, frame_.height);
}

// Releases the GPU objects while their context is still current. Builders, camera and scene data
// stay, so a later context can be filled from them.
void OpenGLComponent::openGLContextClosing() {
    const auto release = [](unsigned int& buffer) {
        if (buffer != 0)
            glDeleteBuffers(1, &buffer);
        // Zero means no buffer: drawLayer skips such a layer, and newOpenGLContextCreated
        // generates a new id for it.
        buffer = 0;
    };
    for (Layer& layer : layers_) {
        release(layer.buffer);
        layer.vertexCount = 0;
    }
    release(gizmoLayer_.buffer);
    gizmoLayer_.vertexCount = 0;
    release(captionBuffer_);
    // A texture is deleted through OpenGL only by the context that made it
    // (JUCE's OpenGLTexture checks); every caption is rasterised again in the
    // next context.
    captions_.clear();
    captionAnchors_.clear();
    // The cache has to forget along with captions_; otherwise it could report names as already
    // rasterised when their textures are gone.
    captionCache_->clear();
    for (Caption& label : gizmoLabels_) {
        // A null texture makes the next locked drawGizmo rebuild the labels, provided the square
        // fits.
        label.texture.reset();
        label.scale = 0.0f;
    }
    // Deleting a program is an OpenGL call too, so it happens here and is not left to the member
    // destructors.
    colourProgram_.reset();
    captionProgram_.reset();
}

} // namespace tk::qel
