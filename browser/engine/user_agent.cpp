#include "browser/engine/user_agent.h"

namespace {

const QString kProductToken = QStringLiteral("Quillmere 0.99beta rc1");

}  // namespace

QString UserAgentFor(const QString& engineAgent, const std::optional<QString>& configured)
{
    if (configured)
        return *configured;
    if (engineAgent.isEmpty())
        return {};
    // A comment belongs to the product before it, so the engine's last product keeps its version whole.
    if (engineAgent.endsWith(u')'))
        return engineAgent.chopped(1) + "; " + kProductToken + ')';
    return engineAgent + " (" + kProductToken + ')';
}
