#include "module_loading.h"

#include "musiclib/musiclib.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace musiclib {
namespace {

// Tracker modules are a few megabytes at most; anything far larger is not worth holding.
constexpr std::uint64_t kLargestModule = 256u << 20;

// Far below hearing: libopenmpt turns milliBels into a linear factor, so this is silence.
constexpr std::int32_t kSilentMilliBel = -20000;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadFully(int fd, unsigned char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

} // namespace

int ReadModuleFile(const char* path, std::uint32_t offset, std::uint32_t length,
                   std::vector<unsigned char>& bytes) {
    const FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return MUSICLIB_ERROR_FILE;
    }
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    if (offset > fileSize) {
        return MUSICLIB_ERROR_PARAMETER;
    }
    const std::uint64_t available = fileSize - offset;
    const std::uint64_t wanted = length == 0 ? available : length;
    if (wanted > available) {
        return MUSICLIB_ERROR_PARAMETER;
    }
    if (wanted > kLargestModule) {
        return MUSICLIB_ERROR_MEMORY;
    }
    try {
        bytes.resize(static_cast<std::size_t>(wanted));
    } catch (const std::bad_alloc&) {
        return MUSICLIB_ERROR_MEMORY;
    }
    return ReadFully(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset))
               ? MUSICLIB_OK
               : MUSICLIB_ERROR_FILE;
}

int CreateModule(const void* data, std::size_t size, openmpt_module*& module) {
    // "continue" makes a module that does not loop return short reads at its end, which is how
    // the mixer notices the end, and lets a later seek play it again.
    const openmpt_module_initial_ctl settings[] = {{"play.at_end", "continue"}, {nullptr, nullptr}};
    int error = OPENMPT_ERROR_OK;
    module = openmpt_module_create_from_memory2(data, size, openmpt_log_func_silent, nullptr,
                                                openmpt_error_func_ignore, nullptr, &error, nullptr,
                                                settings);
    if (module != nullptr) {
        return MUSICLIB_OK;
    }
    return error == OPENMPT_ERROR_OUT_OF_MEMORY ? MUSICLIB_ERROR_MEMORY : MUSICLIB_ERROR_FORMAT;
}

void ApplyPlaybackFlags(openmpt_module* module, std::uint32_t flags) {
    // Looping inside libopenmpt follows the module's own loop point without a gap.
    openmpt_module_set_repeat_count(module, (flags & MUSICLIB_MUSIC_LOOP) != 0 ? -1 : 0);
    // libopenmpt's recommended ramping (-1) only softens the changes that would click.
    const bool ramping = (flags & (MUSICLIB_MUSIC_RAMP | MUSICLIB_MUSIC_SENSITIVE_RAMP)) != 0;
    openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH,
                                    ramping ? -1 : 0);
    // Without syncing, a seek starts from silent channels instead of the notes that would
    // sound at the new position.
    openmpt_module_ctl_set_boolean(module, "seek.sync_samples",
                                   (flags & MUSICLIB_MUSIC_STOP_ON_SEEK) != 0 ? 0 : 1);
}

void ApplyMixSettings(openmpt_module* module, std::uint32_t amplify, std::uint32_t panSeparation) {
    const std::int32_t gain =
        amplify == 0 ? kSilentMilliBel
                     : static_cast<std::int32_t>(std::lround(2000.0 * std::log10(amplify / 50.0)));
    openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, gain);
    openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_STEREOSEPARATION_PERCENT,
                                    static_cast<std::int32_t>(panSeparation * 2));
}

} // namespace musiclib
