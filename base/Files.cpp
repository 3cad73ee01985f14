#include "base/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Diagnostics.h"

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

// What a name is when it is not a regular file.
const char* KindOfNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Megabytes(uint64_t bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// 33554432 as "33,554,432".
std::string GroupedDigits(uint64_t value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// The permissions of a file nobody may write to.
bool IsReadOnlyFile(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0; }

// Moves `from` to `to` unless `to` exists; errno is EEXIST when it did.
bool PlaceWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that kind of rename: a second name, then the first goes.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// Writes the bytes to a fresh temporary beside `target`, flushed and closed,
// with the permissions `mode`. Returns its name, or nothing with `why` set.
std::optional<std::string> WriteTemporaryBeside(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                                mode_t mode, std::string& why) {
    std::string temp = TemporaryNameTemplate(target);
    FileDescriptor out(::mkstemp(temp.data()));
    if (out.fd < 0) {
        why = FileErrorReason("cannot create a temporary file beside", target);
        return std::nullopt;
    }
    ::fchmod(out.fd, mode);
    bool ok = WriteAll(out.fd, bytes);
    if (!ok) why = FileErrorReason("cannot write", temp);
    if (ok && ::fsync(out.fd) != 0) {
        ok = false;
        why = FileErrorReason("cannot flush", temp);
    }
    if (::close(out.Release()) != 0 && ok) {
        ok = false;
        why = FileErrorReason("cannot close", temp);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

// The permissions a new file gets from the one it replaces or stands beside.
mode_t ModeFrom(const std::filesystem::path& file) {
    struct stat old {};
    return ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
}

// The files no save of this run may replace, by absolute path.
struct ProtectedFiles {
    std::mutex lock;
    std::set<std::string> paths;
};
ProtectedFiles& Protected() {
    static ProtectedFiles files;
    return files;
}
std::string ProtectionKey(const std::filesystem::path& target) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(target, ec);
    return (ec ? target : full).lexically_normal().string();
}
void Protect(const std::filesystem::path& target) {
    ProtectedFiles& p = Protected();
    const std::lock_guard<std::mutex> hold(p.lock);
    p.paths.insert(ProtectionKey(target));
}

// Why a save may not replace the file the name stands for; empty when it may.
std::string RefusalToReplace(const std::filesystem::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return target.string() + " is " + KindOfNonRegular(info.st_mode) + ", not a file to write over";
    }
    if (IsReadOnlyFile(info)) return target.string() + " is read-only, so it is left as it is";
    ProtectedFiles& p = Protected();
    const std::lock_guard<std::mutex> hold(p.lock);
    if (p.paths.count(ProtectionKey(target)) != 0) {
        return target.string() + " is left as it is: it was unusable and could not be kept";
    }
    return {};
}

}  // namespace

std::string FileErrorReason(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

const char* FileLoadName(FileLoad result) {
    switch (result) {
    case FileLoad::Read: return "read";
    case FileLoad::Missing: return "missing";
    case FileLoad::Unopenable: return "unopenable";
    case FileLoad::UnknownTag: return "unknown tag";
    case FileLoad::Damaged: return "damaged";
    case FileLoad::Refused: return "refused";
    }
    return "?";
}

bool IsUnusable(FileLoad result) {
    return result == FileLoad::Unopenable || result == FileLoad::UnknownTag || result == FileLoad::Damaged ||
           result == FileLoad::Refused;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, FileLoad& result,
                                                  uint64_t maxBytes, std::string* problem) {
    std::string scratch;
    std::string& why = problem ? *problem : scratch;
    const auto fail = [&](FileLoad r, std::string text) {
        result = r;
        why = std::move(text);
        return std::nullopt;
    };
    // What the name is, before anything opens it: opening a FIFO for reading
    // waits for a writer, and a device may do anything.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return fail(FileLoad::Missing, "no such file");
        return fail(FileLoad::Unopenable, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return fail(FileLoad::Refused, std::string("it is ") + KindOfNonRegular(info.st_mode));
    // Non-blocking, in case it was swapped for something else meanwhile.
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (in.fd < 0) return fail(errno == ENOENT ? FileLoad::Missing : FileLoad::Unopenable, std::strerror(errno));
    if (::fstat(in.fd, &info) != 0) return fail(FileLoad::Unopenable, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail(FileLoad::Refused, std::string("it is ") + KindOfNonRegular(info.st_mode));
    const auto size = static_cast<uint64_t>(info.st_size);
    const std::string tooLarge = "larger than such a file can be (" + SizeAgainstLimit(size, maxBytes) + ")";
    if (size > maxBytes) return fail(FileLoad::Refused, tooLarge);
    try {
        // Read to the end rather than trusting the size: the file may change,
        // but never past the limit.
        std::vector<uint8_t> bytes;
        bytes.reserve(static_cast<size_t>(size));
        uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::read(in.fd, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return fail(FileLoad::Unopenable, std::strerror(errno));
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<size_t>(n) > maxBytes) return fail(FileLoad::Refused, tooLarge);
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        result = FileLoad::Read;
        return bytes;
    } catch (const std::bad_alloc&) {
        return fail(FileLoad::Unopenable, "not enough memory to read it");
    }
}

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error) {
    std::string scratch;
    std::string& why = error ? *error : scratch;
    // Through a symbolic link, the file it points to is replaced, in its own
    // folder, and the link stays.
    const std::filesystem::path target = ResolveLinks(file);
    if (std::string refusal = RefusalToReplace(target); !refusal.empty()) {
        why = std::move(refusal);
        return false;
    }
    // A replaced file keeps its permissions; a new one is readable by all.
    const std::optional<std::string> temp = WriteTemporaryBeside(target, bytes, ModeFrom(target), why);
    if (!temp) return false;
    if (std::rename(temp->c_str(), target.c_str()) != 0) {
        why = FileErrorReason("cannot rename over", target);
        ::unlink(temp->c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool WriteOutputFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (error != nullptr) {
            *error = file.string() + " is " +
                     (S_ISLNK(info.st_mode) ? "a symbolic link" : KindOfNonRegular(info.st_mode)) +
                     ", not a file to write over";
        }
        return false;
    }
    return WriteFileAtomically(file, bytes, error);
}

std::string TemporaryNameTemplate(const std::filesystem::path& target) {
    return (target.parent_path() / ("." + target.filename().string() + kTemporaryMarker + "XXXXXX")).string();
}

std::filesystem::path BackupPath(const std::filesystem::path& file, int number) {
    std::filesystem::path backup = file;
    backup += ".bak";
    if (number > 0) backup += "." + std::to_string(number);
    return backup;
}

std::optional<std::filesystem::path> KeepBackup(const std::filesystem::path& file,
                                                const std::optional<std::vector<uint8_t>>& bytes, std::string& why) {
    // Read: a copy; not read (unreadable, too large): the file itself, never copied.
    std::optional<std::string> copy;
    if (bytes) {
        copy = WriteTemporaryBeside(file, *bytes, ModeFrom(file), why);
        if (!copy) return std::nullopt;
    }
    const std::filesystem::path from = copy ? std::filesystem::path(*copy) : file;
    for (int number = 0; number <= kMostBackups; ++number) {
        const std::filesystem::path backup = BackupPath(file, number);
        struct stat info {};
        if (::lstat(backup.c_str(), &info) == 0) continue;  // the player's, or an earlier one: kept
        if (PlaceWithoutReplacing(from, backup)) {
            SyncFolder(file.parent_path());
            return backup;
        }
        if (errno == EEXIST) continue;
        why = FileErrorReason("cannot make", backup);
        if (copy) ::unlink(copy->c_str());
        return std::nullopt;
    }
    why = "every backup name up to " + BackupPath(file, kMostBackups).string() + " is taken";
    if (copy) ::unlink(copy->c_str());
    return std::nullopt;
}

bool PreserveUnusableFile(const std::filesystem::path& file, const std::optional<std::vector<uint8_t>>& bytes,
                          std::string* outcome) {
    std::string scratch;
    std::string& where = outcome ? *outcome : scratch;
    const std::filesystem::path target = ResolveLinks(file);
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        where = "it is gone";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        // Not ours to move or replace: it stays, and no save replaces it.
        Protect(target);
        where = "not read, and left as it is";
        return false;
    }
    std::string error;
    if (const std::optional<std::filesystem::path> backup = KeepBackup(target, bytes, error)) {
        where = "kept as " + backup->string();
        return true;
    }
    Protect(target);
    where = "could not be kept (" + error + "), so it is left as it is and not written over";
    return false;
}

void KeepUnusableFile(const std::filesystem::path& file, FileLoad result, const std::string& problem,
                      const std::optional<std::vector<uint8_t>>& bytes) {
    NoteReadOnlyFile(file);
    if (!IsUnusable(result)) return;
    std::string where;
    PreserveUnusableFile(file, bytes, &where);
    Diagnosticf("%s: %s; %s", file.c_str(), problem.empty() ? FileLoadName(result) : problem.c_str(), where.c_str());
}

void NoteReadOnlyFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !IsReadOnlyFile(info)) return;
    Diagnosticf("%s: read-only, so it is left as it is and this game's changes to it are not kept", file.c_str());
}

std::string SizeAgainstLimit(uint64_t bytes, uint64_t maxBytes) {
    std::string size = Megabytes(bytes), limit = Megabytes(maxBytes);
    if (size == limit) {
        size = GroupedDigits(bytes) + " bytes";
        limit = GroupedDigits(maxBytes) + " bytes";
    }
    return size + ", at most " + limit;
}

bool MayReplace(const std::filesystem::path& file) { return RefusalToReplace(ResolveLinks(file)).empty(); }

std::filesystem::path ResolveLinks(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    constexpr int kMostLinks = 40;  // as the system follows them
    for (int i = 0; i < kMostLinks; ++i) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::error_code ec;
        const std::filesystem::path link = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    return at;
}

}  // namespace fizzant
