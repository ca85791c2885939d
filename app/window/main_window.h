// The main window: controls 1 to 22 at their fixed places, the program's state, and the
// handlers bound to the controls. The result rows (ResultRows), the current colour
// (CurrentColour) and the active card (AppState::card) are objects of their own that the window
// builds and wires; the handlers delegate to them. The class is defined across the files named
// after its parts, as the groups below list them.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/cells/result_cell.h"
#include "app/cells/result_rows.h"
#include "app/compare/card_compare_window.h"
#include "app/controls/colour_field.h"
#include "app/controls/copier.h"
#include "app/platform/card_reader.h"
#include "app/platform/platform_services.h"
#include "app/record/record_files.h"
#include "app/record/record_window.h"
#include "app/window/app_state.h"
#include "app/window/current_colour.h"
#include "core/colour8.h"
#include "eyedropper/pixel_namer.h"
#include "match/match_run.h"
#include "record/colour_record.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace velquor {
class Eyedropper;
}

namespace velquor::app {

class CardSelector;
class CardViewWindow;
class PhotoWindow;
class ColourLabel;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // ---- main_window.cpp: the window, its controls and state, its events ----

    // Builds the whole window from the resources under `resource_base`. Throws Error when the
    // icon or the eyedropper button's image cannot be loaded.
    explicit MainWindow(QString resource_base,
                        PlatformServices services = PlatformServices::real());
    ~MainWindow() override;

    AppState& state() { return state_; }
    const AppState& state() const { return state_; }
    const PlatformServices& services() const { return services_; }

    // `relative_path` ("bin/...") under this window's resource base.
    QString resource_path(const QString& relative_path) const;

    ColourField* input_R() const { return fields_[0]; }
    ColourField* input_G() const { return fields_[1]; }
    ColourField* input_B() const { return fields_[2]; }
    CardSelector* vcombobox() const { return vcombobox_; }
    ColourLabel* input_color() const { return input_color_; }
    // The result cell of `mode` at `slot` (1 to 3); nullptr for any other slot.
    ResultCell* result_cell(Mode mode, int slot) const { return rows_->cell(mode, slot); }
    ResultRows& result_rows() const { return *rows_; }

    // ---- main_window_colour_editing.cpp: the current colour, the fields, the colour dialog,
    // the eyedropper ----

    // The current colour: the swatch's background colour text, exactly as last set, and the
    // colour it names. Setting it paints the swatch.
    const QString& current_colour() const { return current_->text(); }
    Colour8 current_rgb() const { return current_->rgb(); }
    void set_swatch_colour(Colour8 colour, HexLetters letters);
    // The same from a colour text ("#RRGGBB", either case, kept as given); throws Error, changing
    // nothing, for a text that is not one.
    void set_swatch_colour(const QString& colour_text);
    // The swatch and the fields at once, as a pick or "设为当前颜色" sets them; no num_check.
    void set_current_colour(Colour8 colour, HexLetters letters);
    void num_check();
    void ChooseColor();
    // The eyedropper button: one screen pick, applied by apply_pick.
    void buttonCaptureClick();
    // A colour picked from the screen: the swatch in lower case first, then the fields.
    void apply_pick(Colour8 colour);
    // The eyedropper's loupe names the pixels it aims at from the active card, once it is read.
    void name_pixels_in_loupe();
    // A loupe's namer from the active card and the other cards the program knows, handed to
    // `give` once read (again as each other card is read), or `note` where no card is chosen;
    // the reads answer while `context` lives.
    void hand_namer(QObject* context, std::function<void(PixelNamer)> give,
                    std::function<void(const QString&)> note);

    // ---- main_window_card_selection.cpp: the active card from the selector, the file dialog
    // or a dropped file ----

    void search_file();
    void xFunc(int position);
    void open_other_file();
    void drag_files(const QStringList& files);
    // The selector's post-command: its entries become dirValues.
    void post_command();
    // A reader of the active card as it stands now, which any thread may call: "确定" reads the
    // card afresh through it on every press.
    CardLoader active_card() const;
    // Where the windows that show a card read it: once, while its file is unchanged.
    CardReader& card_reader() const { return *card_reader_; }

    // ---- main_window_match_run.cpp: "确定" ----

    void main_p();
    // "转换为色卡…" in the box of a card of another common layout: the card at `path` written
    // as a new card in the card layout, which becomes the active card; the original is kept.
    void convert_card(const std::string& path);

    // ---- main_window_clipboard.cpp: copying results and the current colour, pasting colours ----

    // Puts `text` on the clipboard and says so in a note by `copied_from`.
    void copy_to_clipboard(const QString& text, const QWidget& copied_from);
    // Ctrl+V or the menu's paste in `field`: a whole colour on the clipboard sets all three
    // fields and repaints the swatch; anything else goes into `field` as plain text.
    void paste_into(ColourField& field);
    // The swatch's context menu: its colour as "R,G,B" and as "#RRGGBB". The caller owns it.
    QMenu* create_swatch_menu();

    // ---- main_window_card_view.cpp: "色卡一览" ----

    // Opens the card view on the active card (F3, "查看色卡"), or brings it forward if it is
    // open; it reads the card afresh when it opens and when the chosen card changes.
    void open_card_view();
    // "在色卡中查看": the card view open, with the colour named `name` in `fill` marked.
    void show_in_card_view(const QString& name, Colour8 fill);
    CardViewWindow* card_view() const;
    // The open card view marks the colours the result cells show now.
    void mark_found_in_card_view();

    // ---- main_window_comparison.cpp: "色卡对比" ----

    // Opens the comparison of the current colour over every card the program knows (F4,
    // "在所有色卡中比较", a click on the verdict), or brings it forward if it is open.
    void open_comparison();
    CardCompareWindow* comparison() const;
    // Every card of the selector's list, then every card chosen or dropped since the start.
    std::vector<CardCompareWindow::KnownCard> known_cards() const;
    // After a run: the other known cards read, off the event-loop thread, and the verdict told
    // of one that holds a colour at least 1 ΔE nearer to `colour` than this card's `nearest`.
    void look_in_other_cards(Colour8 colour, double nearest);
    // Other cards of the last run's look not yet answered.
    int other_cards_waiting() const { return other_cards_waiting_; }

    // ---- main_window_record.cpp: "取色记录" ----

    // Opens the record (F5, "记录" in the swatch's menu), or brings it forward if it is open.
    void open_record();
    RecordWindow* record_window() const;
    record::ColourRecord& colour_record() { return record_; }
    RecordFiles& record_files() { return *record_files_; }
    // After a run of "确定": the first cell of each row, as an entry (naming the pick it was run
    // on, where that is the last entry).
    void record_run();
    // A colour picked from the screen or a photo, as an entry not named yet.
    void record_pick(Colour8 colour);
    // "加入记录": a colour of the card named `card`, as it stands on the card.
    void record_card_colour(const NamedColour& colour, const QString& card);
    // ---- main_window_photo.cpp: "图片取色" ----

    // Ctrl+O and "从图片取色…": a photo chosen in the file dialog opens in "图片取色".
    void open_photo_dialog();
    // The photo at `path` in "图片取色" (opened, or brought forward); a file that cannot be read
    // gets the box "无法打开图片…" with why.
    void open_photo_file(const QString& path);
    // Ctrl+V and "粘贴图片取色": the clipboard's image in "图片取色"; false, doing nothing,
    // where the clipboard holds no image.
    bool paste_photo();
    // Whether a dropped file opens as a photo: an image's suffix and bytes an image reader takes.
    static bool opens_as_photo(const QString& path);
    PhotoWindow* photo_window() const;
    // The eyedropper button's menu: "从图片取色…" and "粘贴图片取色". The caller owns it.
    QMenu* create_eyedropper_menu();

    // ---- main_window_instructions.cpp: "说明" ----

    void new_window();
    // F1 and "完整使用说明": the user guide's page in the system's browser.
    void open_guide();

  signals:
    // The window was closed: the program ends.
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void create_controls();
    // F3 and the selector's "查看色卡" open the card view; the result cells' "在色卡中查看" too.
    void create_card_view_access();
    // F5 opens the record; the menus' "加入记录" add to it.
    void create_record_access();
    // The record window shows the record as it stands now, when it is open.
    void show_record_changes();
    // The active card as the selector and the cells name it.
    QString active_card_name() const;
    // The result cells dim while the current colour or the active card differs from the one
    // they were found for.
    void update_stale_cells();
    // Makes `path` the active card (`empty_entry`: the selector's empty entry gave it).
    void set_active_card(std::string path, bool empty_entry);
    void create_credit_line();
    // Ctrl+O, Ctrl+V and the eyedropper button's menu open "图片取色".
    void create_photo_access();
    // main_window_shortcut.cpp: Ctrl+Alt+C from anywhere starts the eyedropper.
    void create_shortcut_access();
    void show_photo(QImage photo, const QString& name);
    // The photo window's loupe names by the active card (again when it changes).
    void name_photo_pixels();
    // Moves a tool window of the program beside this one.
    void place_beside(QWidget& tool_window) const;

    QString resource_base_;
    PlatformServices services_;
    AppState state_;
    Copier copier_;

    CardSelector* vcombobox_ = nullptr;
    std::array<ColourField*, 3> fields_{};
    ColourLabel* input_color_ = nullptr;
    CardReader* card_reader_ = nullptr;
    CurrentColour* current_ = nullptr;
    ResultRows* rows_ = nullptr;
    Eyedropper* eyedropper_ = nullptr;    // made at the first press, owned as a child
    bool told_of_plain_pick_ = false;     // the portal's one-pixel picker was explained once
    QPointer<CardViewWindow> card_view_;  // while it is open
    QPointer<CardCompareWindow> comparison_;
    record::ColourRecord record_;
    std::unique_ptr<RecordFiles> record_files_;
    QPointer<RecordWindow> record_window_;
    QPointer<PhotoWindow> photo_window_;
    std::vector<std::string> chosen_cards_;  // chosen or dropped since the start, each once
    int other_cards_look_ = 0;               // a later run's look supersedes an earlier one's
    int other_cards_waiting_ = 0;
};

}  // namespace velquor::app
