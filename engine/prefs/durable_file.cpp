/*
 * Reads whole files and swaps in new contents through a temporary file, using POSIX calls. Replace
 * creates the folder, rewrites the current target under the backup name if one is given, then
 * writes the target. Both writes go through ReplaceOne, which runs WriteSynced, rename and
 * SyncFolder in that order. Failures come back as a false result or an unset ok flag, with the
 * reason as text.
 */
#include "engine/prefs/durable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kv {
namespace {

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool WriteSynced(const std::string& path, std::string_view data, std::string* error) {
    // O_TRUNC empties a temporary file left behind by an interrupted run, so its old bytes cannot
    // trail the new ones.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + path, errno);
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may overwrite errno and so change the reported reason.
            const int err = errno;
            ::close(fd);
            return Fail(error, "cannot write " + path, err);
        }
        // write may accept only part of the data, so the loop carries on from the first byte not
        // yet taken.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The bytes must reach the disk before the caller renames the file; otherwise a power cut
    // could leave the final name on incomplete contents.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return Fail(error, "cannot sync " + path, err);
    }
    // Some file systems report a delayed write error only here.
    if (::close(fd) != 0) return Fail(error, "cannot close " + path, errno);
    return true;
}

// Makes a rename durable. File systems that cannot sync a folder say EINVAL; the rename itself
// has happened, so that is not a failed write.
void SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ReplaceOne(const std::string& dir, const std::string& path, std::string_view data, std::string* error) {
    // Placed beside the target because rename cannot cross file systems.
    const std::string tmp = path + ".tmp";
    if (!WriteSynced(tmp, data, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot rename " + tmp + " to " + path, err);
    }
    SyncFolder(dir);
    return true;
}

}  // namespace

std::string DurableFile::Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

DurableFile::ReadResult DurableFile::Read(const std::string& path) {
    ReadResult out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing path counts as absent. Other errors, such as denied permission, report
        // exists without ok, so a caller can tell them from a first start.
        out.exists = errno != ENOENT && errno != ENOTDIR;
        out.error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return out;
    }
    out.exists = true;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // data may already hold the part read so far, so callers must check ok before using
            // it.
            out.error = std::string("cannot read ") + path + ": " + std::strerror(errno);
            ::close(fd);
            return out;
        }
        out.data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out.ok = true;
    return out;
}

bool DurableFile::Replace(const std::string& dir, const std::string& name, std::string_view contents,
                          const std::string& backupName, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot create folder " + dir + ": " + ec.message();
        return false;
    }
    const std::string target = Join(dir, name);
    if (!backupName.empty()) {
        ReadResult current = Read(target);
        if (current.exists) {
            // A target that is there but cannot be read stops the replacement, so it is not
            // overwritten without its backup.
            if (!current.ok) {
                if (error) *error = current.error;
                return false;
            }
            // The backup is finished before the target is touched, so a failure here leaves the
            // target alone.
            if (!ReplaceOne(dir, Join(dir, backupName), current.data, error)) return false;
        }
    }
    return ReplaceOne(dir, target, contents, error);
}

bool DurableFile::Move(const std::string& from, const std::string& to, std::string* error) {
    // rename silently replaces a file that already exists at `to`.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, "cannot move " + from + " to " + to, errno);
    return true;
}

}  // namespace kv
