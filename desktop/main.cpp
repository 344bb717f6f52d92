#include <cstdio>
int main(int argc, char** argv) {
    std::puts("slicefield: the engine is being built");
    return 0;
}
