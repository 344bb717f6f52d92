#pragma once
// A layer of menu items that handles taps on them: a one-by-one touch listener that swallows
// the touches it claims. A touch that begins on a visible, enabled item (hit in the item's
// own space, so scale and rotation count) selects it; moving off unselects it; ending on it
// activates it. Like every layer it sits at (0, 0) and covers the visible area unless moved.
#include <initializer_list>
#include <vector>

#include "engine/nodes/Layer.h"

namespace eng {

class MenuItem;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    static Menu* createWithItems(std::initializer_list<MenuItem*> items) {
        return createWithItems(std::vector<MenuItem*>(items));
    }
    // Accepts a trailing null, the habit of some code.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithItems(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    std::string describe() const override { return "Menu"; }

protected:
    MenuItem* itemAt(const Vec2& worldPoint);
    void dropSelection();
    bool _enabled = true;
    RefPtr<MenuItem> _selectedItem;
    bool _tracking = false;
};

} // namespace eng
