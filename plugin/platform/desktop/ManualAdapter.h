#pragma once

#include <memory>

#include "core/platform/IManual.h"
#include "plugin/platform/desktop/IDocumentLauncher.h"

namespace tk::qel {

// The embedded user manual, written into the folder "QEL Manual" of the
// system temporary folder ("index.html", its pictures under "images") and
// opened through the launcher. The page is opened only when this call wrote
// it; a folder that is a symbolic link or belongs to another user is never
// written into, and nothing is launched from it.
//
// [message thread]
class ManualAdapter final : public core::IManual {
public:
    static constexpr const char* kFolderName = "QEL Manual";

    // The default launcher runs xdg-open.
    ManualAdapter();
    explicit ManualAdapter(std::unique_ptr<IDocumentLauncher> launcher);

    void open() override;

private:
    std::unique_ptr<IDocumentLauncher> launcher_;
};

} // namespace tk::qel
