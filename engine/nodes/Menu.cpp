/*
 * Routes one touch at a time to the menu's items, from selection through to activation. A claimed
 * touch sets _tracking, which stays set until the touch ends or is cancelled, while _selectedItem
 * follows the finger and is null when it is over no item. Sliding from one item to another selects
 * the second, and releasing there activates that one.
 */
#include "engine/nodes/Menu.h"

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "engine/nodes/MenuItem.h"

namespace eng {

Menu* Menu::create() { return createWithItems(std::vector<MenuItem*>{}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (m->initWithItems(items)) {
        m->autorelease();
        return m;
    }
    delete m;
    return nullptr;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) addChild(items[i]);
        else if (i + 1 != items.size()) logWarning("Menu: a missing item was left out");
    }
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
    const std::vector<Node*>& children = getChildrenInDrawOrder();
    // The item drawn last is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Other nodes may be children too and are passed over. A disabled item is skipped as well,
        // so an enabled one beneath it can be hit.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked, a second finger is refused.
    if (_tracking || !_enabled || !isVisible()) return false;
    // isVisible() is checked on each ancestor, so a menu inside a hidden parent claims nothing.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _selectedItem = item;
    _tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    MenuItem* item = itemAt(touch->getLocation());
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) return;
    RefPtr<Menu> keep(this);  // the item's callback may take the menu away
    // The item is held before dropSelection() clears the member. Unselecting first leaves the menu
    // in its idle state when the callback runs, and the new hit test skips an item disabled since
    // the last move.
    RefPtr<MenuItem> item = _selectedItem;
    dropSelection();
    if (item && itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) { dropSelection(); }

void Menu::dropSelection() {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
    _tracking = false;
}

} // namespace eng
