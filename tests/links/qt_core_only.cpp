// Linked with one library and its own link line alone: lists every Qt
// library loaded with it, and fails unless Qt Core is among them and no
// other Qt library is.
#include <link.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The file names of the shared objects loaded in this process.
std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            const std::size_t slash = path.rfind('/');
            static_cast<std::vector<std::string>*>(data)->push_back(
                slash == std::string::npos ? path : path.substr(slash + 1));
            return 0;
        },
        &names);
    return names;
}

}  // namespace

int main() {
    bool core = false;
    bool others = false;
    for (const std::string& name : LoadedLibraries()) {
        if (!name.starts_with("libQt"))
            continue;
        std::printf("%s\n", name.c_str());
        if (name.starts_with("libQt6Core."))
            core = true;
        else
            others = true;
    }
    if (!core)
        std::printf("Qt Core is not loaded: the probe sees no Qt library at all\n");
    if (others)
        std::printf("a Qt library other than Qt Core is linked\n");
    return core && !others ? 0 : 1;
}
