#pragma once
// A project, its settings and a print form for the export tests: the form is
// written as a form file and read back, as the exports read it.

#include "exchange/exportpipeline.h"

#include "print/formrowkind.h"
#include "print/testing/printfixture.h"

#include "core/formfile.h"
#include "platform/testing/scriptedprompt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace export_fixture {

inline RowCell cell(std::int32_t from, const QString &value)
{
    RowCell c;
    c.FromColumn = from;
    c.ToColumn = from;
    c.Value = value;
    return c;
}

inline RowLayout row(std::int32_t typ, std::int32_t id, std::vector<RowCell> cells)
{
    RowLayout r;
    r.PlugInTyp = typ;
    r.PlugInPositionID = id;
    r.Cells = std::move(cells);
    return r;
}

// A bill with the columns number, quantity, text and total price: the
// column-header row names them, the general row fills them.
inline FormLayout billForm()
{
    FormLayout f;
    f.Width = 2100;
    f.Height = 2970;
    f.Columns = {{0, 0, 200}, {0, 200, 400}, {1, 400, 1600}, {0, 1600, 1900}};
    f.Rows = {row(FormRowKind::MainProgram, FormRowKind::ColumnHeader,
                  {cell(0, "Pos"), cell(1, "Menge"), cell(2, "Text"), cell(3, "Preis")}),
              row(FormRowKind::MainProgram, FormRowKind::General,
                  {cell(0, "#POS_NR#"), cell(1, "#POS_AMOUNT#"), cell(2, "#POS_DESCRIPTION#"),
                   cell(3, "#POS_GPRICE#")})};
    return f;
}

// A form entry in position mode with selling prices.
inline FormEntry billEntry()
{
    FormEntry e;
    e.Name = QStringLiteral("Angebot");
    e.TemplateIniPath = QStringLiteral("angebot.tp1");
    e.PriceMode = 4;
    return e;
}

class ExportTest : public ::testing::Test
{
protected:
    // The form as the exports see it after reading its file.
    void useForm(FormLayout layout, const FormEntry &entry = billEntry())
    {
        const QString path = dir.filePath(QStringLiteral("form.tp1"));
        ASSERT_TRUE(FormFile::Save(path, layout));
        CFormTemplate formTemplate;
        ASSERT_TRUE(formTemplate.Read(path));
        pipeline.SetForm(entry, formTemplate);
    }
    void build(std::initializer_list<print_fixture::Position> positions)
    {
        print_fixture::addPositions(project, positions);
        print_fixture::renumber(project);
    }

    platform::ScriptedPrompt prompt;
    print_fixture::Settings settings;
    CProjectData project;
    QTemporaryDir dir;
    CExportPipeline pipeline{project, settings.prices, settings.general};
};

}  // namespace export_fixture
