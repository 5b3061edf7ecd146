#include "engine/scene/world.hpp"

int main(int argc, char** argv) {
    kv::World world;
    for (int i = 0; i < 60; ++i) world.Step();
    return 0;
}
