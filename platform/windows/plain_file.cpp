#include "platform/plain_file.h"

#include "platform/windows/wide.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace platform {

int OpenPlainFile(const std::u16string& path)
{
    const int descriptor = _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        return -1;
    struct _stat64 status {};
    if (_fstat64(descriptor, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace platform
