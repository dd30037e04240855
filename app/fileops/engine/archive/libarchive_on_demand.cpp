// libarchive, loaded when an archive is first read or written rather than when qz starts. With
// the compression libraries it needs and the XML and Unicode libraries behind those, loading it
// costs several milliseconds of every start, which listing and searching have no use for.
//
// Each libarchive function the engine calls is defined here under its own name and forwards to
// the library's. The compiler checks every definition against libarchive's header, so a
// signature that does not match is a build error. A library that cannot be loaded fails the
// action that needed it with a clear error.
#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/results/tool_error.h"

static_assert(ARCHIVE_VERSION_NUMBER >= 3000000 && ARCHIVE_VERSION_NUMBER < 4000000,
              "the library's file name below is that of libarchive 3");

namespace {

constexpr const char* kLibraryName = "libarchive.so.13";

void* library() {
    static void* const handle = [] {
        void* const loaded = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (loaded == nullptr)
            throw qz::ToolError(std::string("err: cannot load ") + kLibraryName + ": " + ::dlerror());
        return loaded;
    }();
    return handle;
}

// The library's own definition of `name` (looked up in the library, never in qz itself).
template <typename Function>
Function resolve(const char* name) {
    void* const symbol = ::dlsym(library(), name);
    if (symbol == nullptr) {
        throw qz::ToolError(std::string("err: ") + kLibraryName + " has no function " + name);
    }
    return reinterpret_cast<Function>(symbol);
}

}  // namespace

// Defines `name` with the given parameters to call the library's function of that name.
#define QZ_FORWARD(Return, name, Parameters, Arguments)                \
    extern "C" Return name Parameters {                                \
        static const auto forwarded = resolve<decltype(&name)>(#name); \
        return forwarded Arguments;                                    \
    }

QZ_FORWARD(archive*, archive_read_new, (void), ())
QZ_FORWARD(int, archive_read_free, (archive * a), (a))
QZ_FORWARD(int, archive_read_support_filter_bzip2, (archive * a), (a))
QZ_FORWARD(int, archive_read_support_filter_gzip, (archive * a), (a))
QZ_FORWARD(int, archive_read_support_filter_xz, (archive * a), (a))
QZ_FORWARD(int, archive_read_support_format_empty, (archive * a), (a))
QZ_FORWARD(int, archive_read_support_format_tar, (archive * a), (a))
QZ_FORWARD(int, archive_read_support_format_zip, (archive * a), (a))
QZ_FORWARD(int, archive_read_open_fd, (archive * a, int fd, size_t blockSize), (a, fd, blockSize))
QZ_FORWARD(int, archive_read_open2,
           (archive * a, void* client, archive_open_callback* opener, archive_read_callback* reader,
            archive_skip_callback* skipper, archive_close_callback* closer),
           (a, client, opener, reader, skipper, closer))
QZ_FORWARD(int, archive_read_next_header, (archive * a, archive_entry** entry), (a, entry))
QZ_FORWARD(int, archive_read_data_block, (archive * a, const void** data, size_t* size, la_int64_t* offset),
           (a, data, size, offset))

QZ_FORWARD(archive*, archive_write_new, (void), ())
QZ_FORWARD(int, archive_write_free, (archive * a), (a))
QZ_FORWARD(int, archive_write_add_filter_bzip2, (archive * a), (a))
QZ_FORWARD(int, archive_write_add_filter_xz, (archive * a), (a))
QZ_FORWARD(int, archive_write_set_format_pax_restricted, (archive * a), (a))
QZ_FORWARD(int, archive_write_set_format_zip, (archive * a), (a))
QZ_FORWARD(int, archive_write_set_format_option,
           (archive * a, const char* module, const char* option, const char* value), (a, module, option, value))
QZ_FORWARD(int, archive_write_set_filter_option,
           (archive * a, const char* module, const char* option, const char* value), (a, module, option, value))
QZ_FORWARD(int, archive_write_set_bytes_in_last_block, (archive * a, int bytes), (a, bytes))
QZ_FORWARD(int, archive_write_open_fd, (archive * a, int fd), (a, fd))
QZ_FORWARD(int, archive_write_open2,
           (archive * a, void* client, archive_open_callback* opener, archive_write_callback* writer,
            archive_close_callback* closer, archive_free_callback* freer),
           (a, client, opener, writer, closer, freer))
QZ_FORWARD(int, archive_write_header, (archive * a, archive_entry* entry), (a, entry))
QZ_FORWARD(la_ssize_t, archive_write_data, (archive * a, const void* data, size_t size), (a, data, size))
QZ_FORWARD(int, archive_write_finish_entry, (archive * a), (a))
QZ_FORWARD(int, archive_write_close, (archive * a), (a))

QZ_FORWARD(int, archive_errno, (archive * a), (a))
QZ_FORWARD(const char*, archive_error_string, (archive * a), (a))
QZ_FORWARD(const char*, archive_format_name, (archive * a), (a))
QZ_FORWARD(const char*, archive_filter_name, (archive * a, int filter), (a, filter))

QZ_FORWARD(archive_entry*, archive_entry_new, (void), ())
QZ_FORWARD(void, archive_entry_free, (archive_entry * e), (e))
QZ_FORWARD(archive_entry*, archive_entry_clear, (archive_entry * e), (e))
QZ_FORWARD(const char*, archive_entry_pathname, (archive_entry * e), (e))
QZ_FORWARD(const char*, archive_entry_pathname_utf8, (archive_entry * e), (e))
QZ_FORWARD(const char*, archive_entry_hardlink, (archive_entry * e), (e))
QZ_FORWARD(unsigned int, archive_entry_filetype, (archive_entry * e), (e))
QZ_FORWARD(__LA_MODE_T, archive_entry_perm, (archive_entry * e), (e))
QZ_FORWARD(time_t, archive_entry_mtime, (archive_entry * e), (e))
QZ_FORWARD(la_int64_t, archive_entry_size, (archive_entry * e), (e))
QZ_FORWARD(int, archive_entry_size_is_set, (archive_entry * e), (e))
QZ_FORWARD(void, archive_entry_copy_pathname, (archive_entry * e, const char* path), (e, path))
QZ_FORWARD(void, archive_entry_set_filetype, (archive_entry * e, unsigned int type), (e, type))
QZ_FORWARD(void, archive_entry_set_perm, (archive_entry * e, __LA_MODE_T mode), (e, mode))
QZ_FORWARD(void, archive_entry_set_mtime, (archive_entry * e, time_t seconds, long nanoseconds),
           (e, seconds, nanoseconds))
QZ_FORWARD(void, archive_entry_set_size, (archive_entry * e, la_int64_t size), (e, size))

// Variadic, so formatted here and handed on whole.
extern "C" void archive_set_error(archive* a, int error, const char* format, ...) {
    static const auto forwarded = resolve<decltype(&archive_set_error)>("archive_set_error");
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    forwarded(a, error, "%s", text);
}
