#include "app/integration/system_integration.h"

#include "app/integration/running_program.h"
#include "base/message_boxes.h"
#include "base/registry_profile.h"
#include "platform/ole_server.h"

#include <cstdlib>

SystemIntegration::SystemIntegration(platform::Registry& registry, MessageBoxes& messages)
    : m_registry(registry), m_messages(messages), m_fileType(registry, RunningProgram())
{
    m_commands.Add(Command::Associate, [this] { OnAssociate(); });
    m_commands.Add(Command::Unassociate, [this] { OnUnassociate(); });
    m_commands.Add(Command::CleanRegistry, [this] { OnRegistryClean(); });
}

int SystemIntegration::ServeEmbedded()
{
    return platform::ServeOleClass(BookmarkFileType::kClassId) ? EXIT_SUCCESS : EXIT_FAILURE;
}

void SystemIntegration::OnAssociate()
{
    Report(m_fileType.Associate(), "関連づけを完了しました。", "関連づけに失敗しました。");
}

void SystemIntegration::OnUnassociate()
{
    Report(m_fileType.Unassociate(), "レジストリから関連づけ情報を削除しました。",
           "関連づけ情報を削除できませんでした。");
}

void SystemIntegration::OnRegistryClean()
{
    const Message question{
        .text = "この操作はQuillmereの設定情報を全てレジストリから削除します。\n本当によろしいですか？",
        .buttons = MessageButtons::YesNo,
        .secondButtonIsDefault = true,
    };
    if (m_messages.Show(question) != Answer::Yes)
        return;
    m_registry.DeleteKey(CompanyRegistryKey());
    m_fileType.Unassociate();
    Report(m_registry.Flush(), "レジストリ登録情報を削除しました。", "レジストリ登録情報を削除できませんでした。");
}

void SystemIntegration::Report(bool done, const QString& success, const QString& failure)
{
    m_messages.Show(done ? Message{success, MessageIcon::Information} : Message{failure, MessageIcon::Exclamation});
}
