#pragma once

namespace tk::qel::core {

// How the running binary was built; chooses the version line's form.
enum class BuildKind {
    Local = 0,
    Unnumbered = 1,
    Release = 2,
};

} // namespace tk::qel::core
