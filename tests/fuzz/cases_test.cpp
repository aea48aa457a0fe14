// Runs the readers on the kept inputs: those that fuzzing starts from, and those with which it once found a fault.
#include "readers.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"

class CasesTest : public QObject {
    Q_OBJECT

private slots:
    void EveryReaderSurvivesItsCases()
    {
        DocumentFixture fixture;
        for (const Reader& reader : Readers()) {
            const QDir folder(QDir(CASES_DIR).filePath(reader.name));
            QVERIFY2(!folder.isEmpty(), reader.name);
            for (const QString& name : FilesBelow(folder.path()))
                reader.read(fixture, FileBytes(folder.filePath(name)));
        }
    }
};

QUILLMERE_TEST_MAIN(CasesTest)
#include "cases_test.moc"
