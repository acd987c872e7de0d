// Writes the listener's head mesh as Wavefront OBJ text: a smooth head (an
// ellipsoid narrowed at the jaw, with a nose, brow, eye sockets and ears) on a
// short neck. y is up, the nose points towards +z, and the mesh is exactly
// symmetric about x = 0 (each left vertex is the mirror of a right one).
// Units are metres. The output depends on nothing but this file, so the same
// build gives the same bytes.
//
// Usage: qel_head_mesh <output.obj>   (--help: this line)

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tool_arguments/OutputArgument.h"
#include "tools/tool_arguments/OutputFile.h"
#include "tools/tool_arguments/OutputPlace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Grid of the head surface: latitude rings between the two poles, and
// longitude columns around (an even count, so columns pair up as mirrors).
constexpr int kRings = 49;
constexpr int kColumns = 64;
// The neck: an open tube whose top sits inside the head.
constexpr int kNeckRings = 5;
constexpr int kNeckColumns = 24;

using Vec = std::array<double, 3>;

double gauss(double d, double sigma) {
    return std::exp(-(d * d) / (2.0 * sigma * sigma));
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.0), 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// The head surface along the direction of polar angle theta (0 at the crown)
// and azimuth phi (0 at the nose, growing towards +x), for phi in [0, pi].
Vec headPoint(double theta, double phi) {
    const double dx = std::sin(theta) * std::sin(phi);
    const double dy = std::cos(theta);
    const double dz = std::sin(theta) * std::cos(phi);

    // An egg-shaped skull: narrower than it is deep, deepest at the back.
    double ax = 0.076;
    const double ay = 0.118;
    double az = dz >= 0.0 ? 0.094 : 0.104;
    // The jaw and cheeks narrow towards the chin; the back of the head tucks
    // in towards the neck.
    const double below = std::fmax(-dy, 0.0);
    ax *= 1.0 - 0.30 * std::pow(below, 1.6);
    if (dz < 0.0)
        az *= 1.0 - 0.35 * std::pow(below, 1.3);
    else
        az *= 1.0 - 0.10 * std::pow(below, 2.0);
    Vec p{ax * dx, ay * dy, az * dz};

    // Features, as offsets along the outward direction.
    const double n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const double elevation = kPi / 2.0 - theta; // 0 at the equator, up positive
    double bump = 0.0;

    // Nose: a ridge from the bridge down to the tip, widening at the nostrils.
    const double bridge = 0.10, tip = -0.22;
    const double along = smoothstep(bridge, tip, elevation);
    const double below_tip = elevation < tip ? gauss(elevation - tip, 0.045) : 1.0;
    const double above_bridge = elevation > bridge ? gauss(elevation - bridge, 0.05) : 1.0;
    const double width = 0.07 + 0.10 * along;
    bump += 0.026 * (0.15 + 0.85 * along) * below_tip * above_bridge * gauss(phi, width);

    // Brow ridge and eye sockets.
    bump += 0.006 * gauss(elevation - 0.16, 0.05) * gauss(phi, 0.55);
    bump -= 0.008 * gauss(elevation - 0.06, 0.06) * gauss(phi - 0.42, 0.14);

    // Lips and chin.
    bump += 0.005 * gauss(elevation + 0.42, 0.05) * gauss(phi, 0.25);
    bump += 0.008 * gauss(elevation + 0.70, 0.10) * gauss(phi, 0.30);

    // Ears: upright ovals a little behind the middle of each side.
    const double ear = gauss(elevation + 0.05, 0.16) * gauss(phi - (kPi / 2.0 + 0.18), 0.10);
    bump += 0.020 * ear;

    const double scale = (n + bump) / n;
    return {p[0] * scale, p[1] * scale, p[2] * scale};
}

struct Mesh {
    std::vector<Vec> vertices;
    std::vector<std::vector<int>> faces; // 1-based, counter-clockwise seen from outside
};

int addVertex(Mesh& mesh, const Vec& v) {
    mesh.vertices.push_back(v);
    return static_cast<int>(mesh.vertices.size());
}

// One ring of `columns` vertices; pointAt is asked for azimuths up to pi only,
// and the columns beyond the half are the exact mirrors of those.
template <typename PointAt>
std::vector<int> addRing(Mesh& mesh, int columns, PointAt pointAt) {
    std::vector<Vec> ring(static_cast<std::size_t>(columns));
    for (int j = 0; j <= columns / 2; ++j) {
        Vec v = pointAt(2.0 * kPi * j / columns);
        if (j == 0 || j == columns / 2)
            v[0] = 0.0;
        ring[static_cast<std::size_t>(j)] = v;
        if (j > 0 && j < columns / 2)
            ring[static_cast<std::size_t>(columns - j)] = {-v[0], v[1], v[2]};
    }
    std::vector<int> indices;
    indices.reserve(ring.size());
    for (const auto& v : ring)
        indices.push_back(addVertex(mesh, v));
    return indices;
}

void addBand(Mesh& mesh, const std::vector<int>& upper, const std::vector<int>& lower) {
    const std::size_t count = upper.size();
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t k = (j + 1) % count;
        mesh.faces.push_back({upper[j], lower[j], lower[k], upper[k]});
    }
}

Mesh buildHead() {
    Mesh mesh;
    const int crown = addVertex(mesh, headPoint(0.0, 0.0));
    std::vector<std::vector<int>> rings;
    for (int i = 1; i <= kRings; ++i) {
        const double theta = kPi * i / (kRings + 1);
        rings.push_back(
            addRing(mesh, kColumns, [theta](double phi) { return headPoint(theta, phi); }));
    }
    const int chin = addVertex(mesh, headPoint(kPi, 0.0));

    const auto& first = rings.front();
    for (std::size_t j = 0; j < first.size(); ++j)
        mesh.faces.push_back({crown, first[j], first[(j + 1) % first.size()]});
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        addBand(mesh, rings[i], rings[i + 1]);
    const auto& last = rings.back();
    for (std::size_t j = 0; j < last.size(); ++j)
        mesh.faces.push_back({last[j], chin, last[(j + 1) % last.size()]});

    // The neck, slightly behind the head's centre.
    std::vector<std::vector<int>> neck;
    for (int i = 0; i < kNeckRings; ++i) {
        const double y = -0.06 - 0.11 * i / (kNeckRings - 1);
        const double radius = 0.050 + 0.004 * i / (kNeckRings - 1);
        neck.push_back(addRing(mesh, kNeckColumns, [y, radius](double phi) {
            return Vec{radius * std::sin(phi), y, -0.012 + radius * std::cos(phi)};
        }));
    }
    for (std::size_t i = 0; i + 1 < neck.size(); ++i)
        addBand(mesh, neck[i], neck[i + 1]);
    return mesh;
}

// Prints a coordinate with five decimals, never as "-0.00000".
std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string s(text);
    if (s == "-0.00000")
        s = "0.00000";
    return s;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tk::tools;
    if (const auto status = checkOutput(argc, argv, "<output.obj>",
                                        "Writes the listener's head mesh as Wavefront OBJ text "
                                        "(y up, nose towards +z, metres).",
                                        OutputKind::File))
        return *status;
    const std::string path = argv[1];
    const Mesh mesh = buildHead();
    OutputFile out(path);
    out.write("# Listener's head: y up, nose towards +z, metres\n");
    out.write("# " + std::to_string(mesh.vertices.size()) + " vertices, " +
              std::to_string(mesh.faces.size()) + " faces\no head\n");
    for (const auto& v : mesh.vertices)
        out.write("v " + coordinate(v[0]) + " " + coordinate(v[1]) + " " + coordinate(v[2]) + "\n");
    for (const auto& face : mesh.faces) {
        std::string line = "f";
        for (int index : face)
            line += " " + std::to_string(index);
        out.write(line + "\n");
    }
    if (!out.commit())
        return refuseOutput(programName(argc, argv), path, out.problem());
    return 0;
}
