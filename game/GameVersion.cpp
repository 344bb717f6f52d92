namespace slicefield { const char* gameVersion() { return "0.1.0"; } }
