/*
 * Gives content tests temporary folders to write files into and, on top of them, a loader, a world
 * and a captured log. A test writes a template, which drops the caches, then instantiates it and
 * inspects either the object or the fault. Members of the fixture are built in declaration order,
 * so the folders exist before Resources reads them.
 */
#pragma once
// A throw-away resource root on disk with a world, its Resources and a ContentLoader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>

#include "engine/content/content_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"

namespace kvtest {

// Owns its folders: they are created in the constructor and removed with all content in the
// destructor. Copying an object would make two owners delete the same folders.
class TempRoots {
public:
    explicit TempRoots(int count = 1) {
        // The process id separates test programs running at the same time, and the counter
        // separates objects within one process.
        static int serial = 0;
        base_ = std::filesystem::temp_directory_path() /
                ("kv_content_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        for (int i = 0; i < count; ++i) {
            roots_.push_back((base_ / ("root" + std::to_string(i))).string());
            std::filesystem::create_directories(roots_.back());
        }
    }
    ~TempRoots() {
        // Passing an error code selects the overload that reports failure without throwing, which
        // matters inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    // Writes `text` to `rel` under root `root`; returns the full path.
    std::string Write(const std::string& rel, const std::string& text, size_t root = 0) const {
        std::filesystem::path p = std::filesystem::path(roots_[root]) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read right away.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    void Remove(const std::string& rel, size_t root = 0) const {
        std::filesystem::remove(std::filesystem::path(roots_[root]) / rel);
    }
    const std::vector<std::string>& roots() const { return roots_; }

private:
    std::filesystem::path base_;
    std::vector<std::string> roots_;
};

class ContentTest : public ::testing::Test {
protected:
    ContentTest() : resources(roots.roots()), loader(resources) {
        kv::Log::ResetOnce();
        kv::Log::SetCapture(&log);
    }
    ~ContentTest() override { kv::Log::SetCapture(nullptr); }

    std::string Template(const std::string& name, const std::string& body) {
        resources.ClearCache();
        loader.ClearCache();
        return roots.Write("Prefabs/" + name + ".xml", "<Template>\n" + body + "</Template>\n");
    }
    // Without an error argument a fault fails the test by itself; with one, the caller receives it
    // and must check it. Null is returned on a fault either way.
    kv::GameObject* Make(const std::string& name, kv::SourceError* error = nullptr) {
        kv::SourceError e;
        kv::GameObject* o = loader.TryInstantiate(world, name, nullptr, &e);
        if (error) *error = e;
        if (!o && !error) ADD_FAILURE() << e.Message();
        return o;
    }
    // The fault of a template, or "" when it instantiates.
    kv::SourceError Fault(const std::string& name, const std::string& body) {
        std::string path = Template(name, body);
        kv::SourceError e;
        kv::GameObject* o = loader.TryInstantiate(world, name, nullptr, &e);
        EXPECT_EQ(o, nullptr) << "expected a fault in " << name;
        EXPECT_EQ(e.file, path);
        return e;
    }

    TempRoots roots;
    kv::Resources resources;
    kv::ContentLoader loader;
    kv::World world;
    std::string log;
};

}  // namespace kvtest
