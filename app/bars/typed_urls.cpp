#include "app/bars/typed_urls.h"

#include "base/text_conv.h"
#include "platform/registry.h"

namespace {

constexpr int kMaxTypedUrls = 25;

platform::RegistryKey Key()
{
    return platform::UserKey(u"Software\\Microsoft\\Internet Explorer\\TypedUrls");
}

std::u16string ValueName(int index)
{
    return u"url" + CTextConv::FromUInt(index + 1).toStdU16String();
}

}  // namespace

QStringList ReadTypedUrls(const platform::Registry& registry)
{
    QStringList urls;
    for (int i = 0; i < kMaxTypedUrls; ++i) {
        const QString url = QString::fromStdU16String(registry.ReadString(Key(), ValueName(i)).value_or(u""));
        if (!url.isEmpty() && !urls.contains(url, Qt::CaseInsensitive))
            urls << url;
    }
    return urls;
}

void WriteTypedUrls(platform::Registry& registry, const QStringList& urls)
{
    for (int i = 0; i < kMaxTypedUrls; ++i) {
        if (i < urls.size())
            registry.WriteString(Key(), ValueName(i), urls[i].toStdU16String());
        else
            registry.DeleteValue(Key(), ValueName(i));
    }
}
