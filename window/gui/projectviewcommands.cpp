/*
 * Fills one project view's command map and routes the position list's mouse input to a
 * CProjectWindowCommands built on the view's document and an owned system clipboard. Each command
 * passes the view's marked positions to that object. The add and insert buttons set the add mode
 * and pop up the add menu, whose chosen item is then run as a view command. A left-button release
 * on the list is queued so the marks follow the list's new selection, and clipboard changes
 * refresh the command UI so paste's state follows.
 */
#include "window/gui/projectviewcommands.h"

#include "core/gui/programresources.h"
#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexedoc.h"
#include "platform/gui/bitmapmenu.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colorref.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/templatemenu.h"
#include "platform/resourcemodule.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/varnexexeview.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {

using namespace varnexexe;

// The add menu in the menu colours.
constexpr COLORREF kMenuBackground = 0xC89B6E;
constexpr COLORREF kMenuText = 0xFFFFFF;

// The commands that ask a plug-in for a new position: the add menu's, and
// the tool bar's, which always append.
struct AddCommand
{
    int id;
    PlugInTyp typ;
    PlugInCallbackId callback;
    int faultLine;
    bool toolBar;
};

// Each row gives a command id with the plug-in kind, callback and fault line handed to
// AddPosition; rows with toolBar set first switch to append mode, the others keep whatever mode
// was last set. ID_INSERT_COMBINATION thus makes the same call as ID_ADD_COMBINATION except that
// it forces append.
constexpr AddCommand kAddCommands[] = {
    {ID_ADD_COMBINATION, PlugInTyp::Catalog, PlugInCallbackId::NewFirstKind, 1461, false},
    {ID_ADD_CATALOG_PART, PlugInTyp::Catalog, PlugInCallbackId::NewSecondKind, 1470, false},
    {ID_ADD_FREE_POSITION, PlugInTyp::FreePosition, PlugInCallbackId::NewPosition, 1479, false},
    {ID_ADD_TITLE, PlugInTyp::Title, PlugInCallbackId::NewFirstKind, 1487, false},
    {ID_ADD_TITLE_SUM, PlugInTyp::Title, PlugInCallbackId::NewSecondKind, 1496, false},
    {ID_ADD_TEXTZEILE, PlugInTyp::TextLine, PlugInCallbackId::NewPosition, 1505, false},
    {ID_INSERT_COMBINATION, PlugInTyp::Catalog, PlugInCallbackId::NewFirstKind, 1461, true},
    {ID_INSERT_TITLE, PlugInTyp::Title, PlugInCallbackId::NewFirstKind, 1487, true},
    {ID_INSERT_TITLE_SUM, PlugInTyp::Title, PlugInCallbackId::NewSecondKind, 1496, true},
};

}  // namespace

CProjectViewCommands::CProjectViewCommands(CVarnexExeView &view, const ProjectViewServices &services)
    : m_view(view), m_services(services)
{
    // m_clipboard is declared before m_commands, so it is constructed first and destroyed after
    // the commands object that refers to it.
    m_commands = std::make_unique<CProjectWindowCommands>(*view.GetDocument(), services.HostFunctions, services.Host,
                                                          services.SubIdOf, m_clipboard);

    using Commands = CProjectWindowCommands;
    addCommand(IDC_ADD, [this] { ShowAddMenu(Commands::AppendMode); });
    addCommand(IDC_INSERT, [this] { ShowAddMenu(Commands::InsertMode); });
    for (const AddCommand &command : kAddCommands)
        addCommand(command.id, [this, command] {
            if (command.toolBar)
                m_commands->SetAddMode(Commands::AppendMode);
            m_commands->AddPosition(command.typ, command.callback, command.faultLine, selected());
        });
    addCommand(IDC_EDIT, [this] { OnButtonEdit(); });
    addCommand(IDC_DELETE, [this] { m_commands->DeleteSelected(selected()); });
    addCommand(IDC_CHANGE_RANGE_COLOR,
               [this] { m_commands->BulkChange(PlugInCallbackId::ChangeRangeColor, selected()); });
    addCommand(IDC_CHANGE_FUNCTION,
               [this] { m_commands->BulkChange(PlugInCallbackId::ChangeDevices, selected()); });
    for (int id : {ID_VIEW_CONFIRM_CHANGES, ID_CONFIRM_CHANGES})
        addCommand(id, [this] { m_commands->BulkChange(PlugInCallbackId::AckChanges, selected()); });
    addCommand(ID_EDIT_COPY, [this] { m_commands->Copy(selected()); });
    addCommand(ID_EDIT_CUT, [this] { m_commands->Cut(selected()); });
    // Paste alone registers an update handler; its enabled state is taken from CanPaste each time
    // the command UI is updated.
    m_view.Commands().add(
        ID_EDIT_PASTE, [this] { m_commands->Paste(selected()); },
        [this](platform::CmdUI &ui) { ui.enabled = m_commands->CanPaste(); });

    if (CColorListCtrl *list = m_view.PositionList()) {
        // Also a click beside the rows: it empties the selection and the marks.
        list->viewport()->installEventFilter(this);
        connect(list, &QAbstractItemView::doubleClicked, this, &CProjectViewCommands::OnDblclkList);
    }
    // Paste follows what any program puts on the clipboard.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { updateCommandUI(); });
    // The frame activated the window before its view had commands.
    updateCommandUI();
}

CProjectViewCommands::~CProjectViewCommands() = default;

bool CProjectViewCommands::eventFilter(QObject *watched, QEvent *event)
{
    const CColorListCtrl *list = m_view.PositionList();
    // Only left releases on the list viewport are handled, and the event is always passed on so
    // the list still processes the click.
    if (list && watched == list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        // After the list has taken the click into its selection.
        QMetaObject::invokeMethod(this, &CProjectViewCommands::OnClickList, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void CProjectViewCommands::updateCommandUI() const
{
    if (m_services.CommandsChanged)
        m_services.CommandsChanged();
}

void CProjectViewCommands::addCommand(int id, std::function<void()> run)
{
    m_view.Commands().add(id, std::move(run));
}

QList<std::uint32_t> CProjectViewCommands::selected() const
{
    return m_view.GetMarkedPositions();
}

QMenu *CProjectViewCommands::CreateAddMenu(std::unique_ptr<QMenu> &owner) const
{
    const platform::ResourceModule &module = m_services.Resources.ResourceModule();
    const CColorScheme &scheme = m_services.Colors;
    if (scheme.HasMenuColors) {
        auto menu = std::make_unique<CBitmapMenu>(&m_view);
        // A menu that fails to load yields null, and ShowAddMenu then shows nothing.
        if (!menu->LoadMenu(module, IDR_ADD_MENU))
            return nullptr;
        // Owner-drawn items keep the texts of the menu resource: translation
        // reaches only items drawn by the system.
        CBitmapMenu::Metrics &metrics = CBitmapMenu::SharedMetrics();
        metrics.itemBackground = platform::toQColor(kMenuBackground);
        metrics.columnBackground = platform::toQColor(kMenuBackground);
        metrics.text = platform::toQColor(kMenuText);
        // The owner keeps the whole menu alive, so the returned sub-menu pointer stays valid until
        // the caller releases the owner.
        CBitmapMenu *popup = menu->SubMenu(0);
        owner = std::move(menu);
        return popup;
    }
    const platform::MenuTemplate *resource = module.menu(IDR_ADD_MENU);
    if (!resource)
        return nullptr;
    auto menu = std::make_unique<QMenu>(&m_view);
    platform::fillMenu(menu.get(), resource->items);
    platform::TranslateMenu(menu.get(), m_services.Resources.Translator());
    const QList<QAction *> items = menu->actions();
    // The first top-level action's sub-menu is the pop-up; a resource with no items gives null.
    QMenu *popup = items.isEmpty() ? nullptr : items.front()->menu();
    owner = std::move(menu);
    return popup;
}

void CProjectViewCommands::ShowAddMenu(CProjectWindowCommands::AddMode mode)
{
    // The mode is set before the menu is built, so it stays set even when no menu appears or the
    // user cancels.
    m_commands->SetAddMode(mode);
    std::unique_ptr<QMenu> owner;
    QMenu *popup = CreateAddMenu(owner);
    if (!popup)
        return;
    const QAction *chosen = popup->exec(QCursor::pos());
    // A cancelled menu returns no action, which gives command 0 and runs nothing.
    const int command = chosen ? platform::commandId(chosen) : 0;
    // The menu is deleted before the command runs, so the command never runs while the menu still
    // exists and chosen is not used after this.
    owner.reset();
    if (command)
        m_view.Commands().run(command);
}

void CProjectViewCommands::OnClickList()
{
    m_commands->MarkPositions(selected());
    m_view.SelectMarkedRows();
}

void CProjectViewCommands::OnDblclkList(const QModelIndex &index)
{
    // Not in the column "Anzahl".
    if (index.isValid() && index.column() != 0)
        m_commands->EditPosition(m_view.RowPosition(index.row()), selected());
}

void CProjectViewCommands::OnButtonEdit()
{
    const QList<int> rows = m_view.GetSelectedRows();
    // Nothing happens when no row is selected.
    if (!rows.isEmpty())
        m_commands->EditPosition(m_view.RowPosition(rows.front()), selected());
}
