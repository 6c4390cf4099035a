#pragma once

// Included by the Linux parts only.
#include <dlfcn.h>

#include <string>
#include <vector>

namespace tov {

/// Opens the module `name` from the program's own search path (its run path: beside the
/// program in the build tree, the package's library folder once installed). A sanitizer's
/// interceptor calls dlopen from its own library, whose run path is not the program's, so the
/// program's search path is then asked of the program itself and tried folder by folder.
inline void* OpenProgramModule(const char* name) {
    if (void* module = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
        return module;
    }
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program == nullptr || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) {
        return nullptr;
    }
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) != 0) {
        return nullptr;
    }
    for (unsigned i = 0; i < info->dls_cnt; ++i) {
        const std::string path = std::string(info->dls_serpath[i].dls_name) + "/" + name;
        if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return module;
        }
    }
    return nullptr;
}

}  // namespace tov
