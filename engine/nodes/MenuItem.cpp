/*
 * Implements items that run a callback when activated: a plain one, one that switches between
 * images for its states, and a toggle that steps through sub-items. State changes go to the base
 * class first, and then the image or sub-item on show is brought into line. Image items own up to
 * three child nodes with one visible at a time, while a toggle has just the current sub-item as a
 * child and holds references to the whole list.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"

namespace eng {

// --- MenuItem --------------------------------------------------------------------------------

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    if (item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItem::MenuItem() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

bool MenuItem::initWithCallback(const Callback& callback) {
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item or its whole screen
    // Running a local copy lets the callback replace or clear _callback without destroying the
    // function being executed.
    Callback cb = _callback;
    cb(this);
}

// --- MenuItemSprite --------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!normal) {
        logWarning("MenuItemSprite: no normal image");
        return false;
    }
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the child behind one of the three image slots. An image that already has a parent is
// refused and the slot keeps its old content, so passing the same node as normal and selected
// leaves the selected slot empty and the normal image is shown for both.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image && image->getParent()) {
        logWarning("MenuItemSprite: an image already shown elsewhere cannot be used");
        return;
    }
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Placed at the item's lower-left corner, the normal image covers exactly the content size
        // taken from it in setNormalImage().
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // Null is ignored here, unlike for the other two slots, since the normal image is the fallback
    // in showImages().
    if (!image) return;
    replaceImage(_normal, image);
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image); }

void MenuItemSprite::showImages() {
    // The normal image stands in for a missing one: a disabled item without a disabled image shows
    // it, even if still selected.
    Node* shown = _normal;
    if (!_enabled && _disabled) shown = _disabled;
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* n : {_normal, _selectedImage, _disabled})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // Comes last, so that it reads the state the base call leaves.
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

// --- MenuItemImage ---------------------------------------------------------------------------

namespace {
Sprite* spriteNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    // A frame in the cache takes precedence over an image file of the same name.
    if (SpriteFrameCache::getInstance().hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}
} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, const Callback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    Sprite* n = spriteNamed(normal);
    if (!n) return nullptr;
    auto* item = new MenuItemImage();
    // The selected and disabled sprites may be null, which leaves their slots empty; without a
    // normal sprite no item is made.
    if (item->initWithNormalSprite(n, spriteNamed(selected), spriteNamed(disabled), callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// --- MenuItemToggle --------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    auto* t = new MenuItemToggle();
    if (t->initWithCallback(callback, items)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    MenuItem::initWithCallback(callback);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) addSubItem(items[i]);
        else if (i + 1 != items.size()) logWarning("MenuItemToggle: a missing item was left out");
    }
    if (_items.empty()) {
        logWarning("MenuItemToggle: no items");
        return false;
    }
    // With several items, item 1 is not yet a child and the parent check skips its removal; with
    // one item, getSelectedItem() gives null.
    _index = 1;  // so that the first selection below changes something
    setSelectedIndex(0);
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : _items) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // Sub-items not on show have no parent to keep them alive, so the toggle holds its own
    // reference, given back in the destructor.
    item->retain();
    _items.push_back(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const { return _index < _items.size() ? _items[_index] : nullptr; }

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= _items.size()) {
        logWarning("MenuItemToggle: there is no item %u", index);
        return;
    }
    if (MenuItem* old = getSelectedItem()) {
        // Removed without cleanup because the item may be shown again. Removal comes before
        // addChild() so that choosing the current index again does not add an item that still has
        // a parent.
        if (old->getParent() == this) removeChild(old, false);
    }
    _index = index;
    MenuItem* item = _items[index];
    setContentSize(item->getContentSize());
    // The toggle takes the item's size and centres it: a 100 by 40 item sits at (50, 20), which
    // suits the middle anchor of a MenuItem.
    item->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    addChild(item);
}

void MenuItemToggle::activate() {
    if (!_enabled) return;
    // The index moves first: the callback reads the new one.
    setSelectedIndex((_index + 1) % static_cast<unsigned>(_items.size()));
    // The toggle's own callback runs, with the toggle as its argument; the sub-item's activate()
    // is not called.
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Reaches the sub-item now on show, so it has to run before the index moves. Menu does so by
    // dropping the selection before it calls activate().
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so that they have the right look when their turn comes.
    for (MenuItem* item : _items) item->setEnabled(enabled);
}

} // namespace eng
