/*
 * Answers reads from a tree in memory, while each write or delete changes that tree at once and is
 * also kept as a function to run again. Flush locks the settings folder, reads the file anew,
 * repeats the kept functions on it and stores the result, so what another process has stored
 * meanwhile survives unless our changes touch it. The merged tree then replaces the one in memory.
 */
#include "platform/registry.h"

#include "platform/linux/files.h"
#include "platform/linux/registry_tree.h"
#include "platform/private_files.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>

namespace platform {
namespace {

QString PathOf(const RegistryKey& key)
{
    // Both hives share one tree, told apart by this prefix: Software\A of the current user becomes
    // HKEY_CURRENT_USER\Software\A.
    const QStringView hive = key.hive == Hive::CurrentUser ? u"HKEY_CURRENT_USER\\" : u"HKEY_CLASSES_ROOT\\";
    return hive.toString().append(QStringView(key.path));
}

QString NameOf(std::u16string_view name)
{
    return QStringView(name).toString();
}

// The lock goes with the descriptor, so a crash leaves none behind. Some network folders offer no locks; storing
// without one is better than never storing.
void WaitForLock(const Descriptor& folder)
{
    while (flock(folder.Number(), LOCK_EX) != 0 && errno == EINTR) {
    }
}

// Beside the file, under a name that no file has yet, so that an earlier copy is never written over.
QString UnusedDamagedPath(const QString& path)
{
    QString copy = path + ".damaged";
    // exists() follows links and denies one whose target is missing, hence the second test. With
    // .damaged and .damaged-2 taken, the result is .damaged-3.
    for (int number = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++number)
        copy = path + ".damaged-" + QString::number(number);
    return copy;
}

}  // namespace

struct Registry::State {
    using Change = std::function<void(RegistryTree&)>;

    // Null both for a missing value and for one of another type. The pointer leads into the tree,
    // so it must not be kept across a change or a Flush.
    template <typename T>
    const T* Find(const RegistryKey& key, std::u16string_view name) const
    {
        return std::get_if<T>(tree.Find(PathOf(key), NameOf(name)));
    }

    void Apply(Change change)
    {
        // Has to run before the move, which may leave the function empty. The list keeps the order
        // of the calls, since a delete followed by a write must be repeated that way round.
        change(tree);
        unstored.push_back(std::move(change));
    }

    bool Set(const RegistryKey& key, std::u16string_view name, const RegistryTree::Value& value)
    {
        // The lambda owns copies of path and name, because it runs again in Merge, when the
        // caller's views may have gone.
        Apply(
            [path = PathOf(key), name = NameOf(name), value](RegistryTree& target) { target.Set(path, name, value); });
        return true;
    }

    // Repeats our changes on what the file holds now.
    bool Merge()
    {
        const auto stored = ReadFileIfAny(path);
        if (!stored)
            return false;
        RegistryTree merged;
        // The file is overwritten below with just the lines that could be read, so its full text
        // is put aside first; if that fails, nothing is stored.
        if (!merged.AddLines(*stored) && !StoreFile(UnusedDamagedPath(path), *stored, Readers::OwnerOnly))
            return false;
        for (const Change& change : unstored)
            change(merged);
        const QByteArray text = merged.ToLines();
        if (text != *stored && !StoreFile(path, text, Readers::OwnerOnly))
            return false;
        // An earlier return leaves the tree and the list as they were, so a later Flush can try
        // again.
        tree = std::move(merged);
        unstored.clear();
        return true;
    }

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quillmere";
    const QString path = folder + "/registry";
    RegistryTree tree;
    std::vector<Change> unstored;
    std::optional<RegistryFileTrouble> trouble;
};

Registry::Registry() : m_state(std::make_unique<State>())
{
    const auto stored = ReadFileIfAny(m_state->path);
    const auto tell = [this](const QString& keptAt) {
        m_state->trouble = RegistryFileTrouble{m_state->path.toStdU16String(), keptAt.toStdU16String()};
    };
    if (!stored)
        tell({});
    else if (!m_state->tree.AddLines(*stored))
        tell(UnusedDamagedPath(m_state->path));
}

Registry::~Registry()
{
    // Nobody is left to be told; whoever had changes to keep has flushed them already.
    static_cast<void>(Flush());
}

bool Registry::HasKey(const RegistryKey& key) const
{
    return m_state->tree.HasKey(PathOf(key));
}

std::optional<std::u16string> Registry::ReadString(const RegistryKey& key, std::u16string_view name) const
{
    const auto* text = m_state->Find<QString>(key, name);
    return text ? std::optional(text->toStdU16String()) : std::nullopt;
}

std::optional<std::uint32_t> Registry::ReadNumber(const RegistryKey& key, std::u16string_view name) const
{
    const auto* number = m_state->Find<quint32>(key, name);
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Registry::ReadBinary(const RegistryKey& key, std::u16string_view name) const
{
    const auto* bytes = m_state->Find<QByteArray>(key, name);
    return bytes ? std::optional(std::vector<std::uint8_t>(bytes->begin(), bytes->end())) : std::nullopt;
}

bool Registry::WriteString(const RegistryKey& key, std::u16string_view name, std::u16string_view value)
{
    return m_state->Set(key, name, QStringView(value).toString());
}

bool Registry::WriteNumber(const RegistryKey& key, std::u16string_view name, std::uint32_t value)
{
    return m_state->Set(key, name, value);
}

bool Registry::WriteBinary(const RegistryKey& key, std::u16string_view name, const std::vector<std::uint8_t>& value)
{
    return m_state->Set(key, name, QByteArrayView(value).toByteArray());
}

void Registry::DeleteValue(const RegistryKey& key, std::u16string_view name)
{
    m_state->Apply([path = PathOf(key), name = NameOf(name)](RegistryTree& tree) { tree.RemoveValue(path, name); });
}

void Registry::DeleteKey(const RegistryKey& key)
{
    // Repeated in Merge, this also removes keys below it that another process has stored since.
    m_state->Apply([path = PathOf(key)](RegistryTree& tree) { tree.RemoveKey(path); });
}

bool Registry::Flush()
{
    if (m_state->unstored.empty())
        return true;
    if (!MakePrivateFolder(m_state->folder.toStdU16String()))
        return false;
    // The folder is locked because the file may not exist yet. The descriptor lives until Merge
    // has returned, so reading and storing happen under one lock.
    const Descriptor folder(open(QFile::encodeName(m_state->folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    WaitForLock(folder);
    return m_state->Merge();
}

std::optional<RegistryFileTrouble> Registry::Trouble() const
{
    return m_state->trouble;
}

void Registry::RemoveUnfinishedWrites()
{
    platform::RemoveUnfinishedWrites(m_state->path.toStdU16String());
}

}  // namespace platform
