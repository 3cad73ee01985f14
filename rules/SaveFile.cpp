#include "rules/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fizzant {
namespace {

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int d) : fd(d) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int d = fd;
        fd = -1;
        return d;
    }
};

std::string Reason(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename inside the folder durable.
void SyncFolder(const std::filesystem::path& folder) {
    const FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace

const char* FileLoadName(FileLoad result) {
    switch (result) {
        case FileLoad::Read: return "read";
        case FileLoad::Missing: return "missing";
        case FileLoad::Unopenable: return "unopenable";
        case FileLoad::UnknownTag: return "unknown tag";
        case FileLoad::Damaged: return "damaged";
    }
    return "?";
}

bool IsUnusable(FileLoad result) {
    return result == FileLoad::Unopenable || result == FileLoad::UnknownTag || result == FileLoad::Damaged;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, FileLoad& result) {
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) {
        result = errno == ENOENT ? FileLoad::Missing : FileLoad::Unopenable;
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = FileLoad::Unopenable;
        return std::nullopt;
    }
    // Read to the end rather than trusting the size: the file may change.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = FileLoad::Unopenable;
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    result = FileLoad::Read;
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         std::string* error) {
    std::string scratch;
    std::string& why = error ? *error : scratch;
    const std::filesystem::path folder = file.parent_path();
    std::string temp = file.string() + ".XXXXXX";
    FileDescriptor out(::mkstemp(temp.data()));
    if (out.fd < 0) {
        why = Reason("cannot create a temporary file beside", file);
        return false;
    }
    // A replaced file keeps its permissions; a new one is readable by all.
    struct stat old {};
    ::fchmod(out.fd, ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    bool ok = WriteAll(out.fd, bytes);
    if (!ok) why = Reason("cannot write", temp);
    if (ok && ::fsync(out.fd) != 0) {
        ok = false;
        why = Reason("cannot flush", temp);
    }
    if (::close(out.Release()) != 0 && ok) {
        ok = false;
        why = Reason("cannot close", temp);
    }
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        why = Reason("cannot rename over", file);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::filesystem::path BackupPath(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

bool PreserveUnusableFile(const std::filesystem::path& file,
                          const std::optional<std::vector<uint8_t>>& bytes) {
    const std::filesystem::path backup = BackupPath(file);
    std::string error;
    bool kept = false;
    if (bytes) {
        kept = WriteFileAtomically(backup, *bytes, &error);
    } else {
        // Unreadable: move a regular file aside whole. Anything else (a
        // folder of that name) cannot be written over by a save anyway.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return false;
        kept = std::rename(file.c_str(), backup.c_str()) == 0;
        if (kept) SyncFolder(file.parent_path());
        else error = Reason("cannot move aside", file);
    }
    if (!kept) std::fprintf(stderr, "fizzant: could not keep the unusable %s: %s\n", file.c_str(), error.c_str());
    return kept;
}

}  // namespace fizzant
