#pragma once

namespace tk::qel::core {

// A combo box whose items and ids the view fills. [message thread]
// setSelected reports nothing. addListener ignores null and a listener
// already registered; removeListener forgets one.
class IComboBox {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The id of the item the user chose.
        virtual void selectionChanged(int id) = 0;
    };

    virtual ~IComboBox() = default;
    virtual void setSelected(int id) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
