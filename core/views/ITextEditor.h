#pragma once

#include <string>

namespace tk::qel::core {

// A one-line UTF-8 text field. [message thread] addListener ignores null and
// a listener already registered; removeListener forgets one.
//
// setText with a text other than the shown one is reported through
// textChanged later on the message thread (after setText has returned), as
// if it had been typed.
class ITextEditor {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The whole new text after every change.
        virtual void textChanged(const std::string& text) = 0;
    };

    virtual ~ITextEditor() = default;
    virtual std::string getText() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
