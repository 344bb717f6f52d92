# The engine's layers, lowest first. nodes, core and actions are one scene layer (a node runs
# actions, the director visits nodes); physics sits above it: a node holds its body as a
# NodeBody and a scene its world as a SceneWorld, both declared in nodes/.
set(layer_base 0)
set(layer_resources 1)
set(layer_render 2)
set(layer_audio 2)
set(layer_storage 2)
set(layer_nodes 3)
set(layer_core 3)
set(layer_actions 3)
set(layer_physics 4)
