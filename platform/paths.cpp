// Finding read-only data.
#include "platform/paths.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool exists(const std::string &path)
{
    struct stat sb;
    // Directories count as well as files; a dangling link does not, since stat follows links.
    return ::stat(path.c_str(), &sb) == 0;
}

} // namespace

std::string data_dir()
{
    // Worked out on the first call only, then kept for the life of the process.
    static std::string dir = [] {
        char buf[PATH_MAX];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0)
            return std::string("share/gridgen/");
        // readlink writes no terminating NUL, so the length must come from n; /opt/bin/gridgen
        // then gives /opt/bin/../share/gridgen/.
        std::string exe(buf, static_cast<std::size_t>(n));
        std::string bin = exe.substr(0, exe.rfind('/'));
        return bin + "/../share/gridgen/";
    }();
    return dir;
}

std::string data_path(const std::string &name)
{
    if (exists(name))
        return name;
    std::string installed = data_dir() + name;
    if (exists(installed))
        return installed;
    return name;
}
