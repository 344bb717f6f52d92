#pragma once
// Buttons for a Menu. An item is activated (its callback runs) when a tap on it ends on it;
// while the finger is on it, it shows as selected.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    MenuItem();
    virtual bool initWithCallback(const Callback& callback);

    // Runs the callback (when enabled).
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const Callback& callback) { _callback = callback; }

    std::string describe() const override { return "MenuItem"; }

protected:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

// An item drawn by nodes (usually sprites): the normal one, the selected one while pressed,
// and an optional disabled one. Its content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string describe() const override { return "MenuItemSprite"; }

protected:
    void replaceImage(Node*& slot, Node* image);
    void showImages();
    Node* _normal = nullptr;  // children
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

// An item whose images are sprite frames of that name, or image files when no frame has it.
// Null when the normal image cannot be found.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Callback& callback);
    std::string describe() const override { return "MenuItemImage"; }
};

// Several items shown one at a time. Activating it first moves to the next item (the last
// wraps to the first), then runs the callback, which therefore reads the new index.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    static MenuItemToggle* createWithCallback(const Callback& callback, std::initializer_list<MenuItem*> items) {
        return createWithCallback(callback, std::vector<MenuItem*>(items));
    }
    // Accepts a trailing null, the habit of some code.
    template <typename... Items>
    static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first, Items... rest) {
        return createWithCallback(callback, std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    virtual bool initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return _items; }
    unsigned getSelectedIndex() const { return _index; }
    // Shows that item (an index past the end is ignored).
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string describe() const override { return "MenuItemToggle"; }

private:
    std::vector<MenuItem*> _items;  // retained
    unsigned _index = 0;
};

} // namespace eng
