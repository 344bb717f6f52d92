namespace slicefield::test { int supportVersion() { return 1; } }
