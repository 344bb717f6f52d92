# The game's folders, lowest first. The store is the bottom (the bridge plugs its score sender
# into it); the menus reach the modes and the shop through common's screen routes, which app/,
# the top, fills at start-up; a mode shows the menus' end screen and overlays.
set(layer_data 0)
set(layer_bridge 1)
set(layer_common 2)
set(layer_field 3)
set(layer_ui 4)
set(layer_shop 5)
set(layer_modes 6)
set(layer_app 7)
