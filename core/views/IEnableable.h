#pragma once

namespace tk::qel::core {

// An element that can be enabled or disabled; for an editor, editing is
// allowed or forbidden (disabling ends an edit in progress). Repeated equal
// calls change nothing. [message thread]
class IEnableable {
public:
    virtual ~IEnableable() = default;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace tk::qel::core
