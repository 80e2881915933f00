#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/files/FileDocument.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/transform/SystemAxes.h"
#include "library/map/composition/CompositionExtender.h"
#include "library/map/composition/ContainerBookmark.h"
#include "library/map/composition/StandardScale.h"
#include "library/map/view/ContainerTypes.h"

#include "platform/base/Color.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCanvas;
class TCComposition;
class TCompositionLayer;
class TCompositionTransformationStep;
class TCoordinateTransformator;
class TCustomContainer;
class QPrinter;
class TPropertyStream;
class TStream;
class TTransformationStep;

// The map document that views show: descriptive texts, units, back colour, the orientation
// and rotation of the model axes, the allowed scale range, standard scales with Ctrl+digit
// shortcuts, bookmarks (saved views) and the modified flag. It is stored as a property stream
// named by Signature. The views that show it attach themselves; the one drawing it is the
// painting container.
class TComposition : public IFileDocument, public TAutomationObjectHolder
{
public:
    static inline const QString Signature = QStringLiteral("Corvanith-Composition");

    TComposition();
    ~TComposition() override;
    TComposition(const TComposition &) = delete;
    TComposition &operator=(const TComposition &) = delete;

    // Plain stores, read by the views directly.
    double MinScale = 1e-33;
    double MaxScale = 1e33;
    std::uint8_t SourceUnit = 0;
    std::uint8_t DistanceUnit = 0;
    std::uint8_t SquareUnit = 0;
    // Read by the views; changed through SetSystemAxes.
    TSystemAxes SystemAxes = saXright_Yup;
    QString Author;
    QString Company;
    QString Description;
    bool AutoPreview = true;
    bool SaveAsXml = false;

    std::function<void(TComposition &)> OnModified;
    std::function<void(TComposition &)> OnTitleChange;
    std::function<void(TComposition &, TFlatRect &)> OnGetFullExtent;
    // The owner's drawing: one step of the phase; sets finished False while more remains.
    std::function<void(TComposition &, TCanvas &, TCoordinateTransformator &, TDrawPhase,
                       std::uint32_t deadline, std::unique_ptr<TContentProgress> &progress,
                       bool &finished)>
        OnUpdateContent;
    std::function<void(TComposition &, TCanvas &, TCoordinateTransformator &)> OnBeforeContentDraw;
    std::function<void(TComposition &, TCanvas &, TCoordinateTransformator &)> OnAfterContentDraw;
    // Custom data of the owner, written and read inside the section "CustomData".
    std::function<void(TComposition &, TPropertyStream &)> OnSave;
    std::function<void(TComposition &, TPropertyStream &)> OnLoad;

    // --- Texts and the modified flag ---
    const QString &Caption() const { return caption; }
    // An unmodified document becomes modified; a modified one only announces the new title.
    void SetCaption(const QString &value);
    bool GetModified() override { return modified; }
    void SetModified(bool value) override;
    // The caption, else the display name of the file, else "Безымянный".
    QString GetTitle() const;
    QString GetFileName() override { return fileName; }
    int GetImageIndex() override { return 45; }

    // --- Appearance and axes ---
    TColor BackColor() const { return backColor; }
    // Every view showing the composition takes the colour.
    void SetBackColor(TColor value);
    void SetSystemAxes(TSystemAxes value);
    double SystemAxesRotation() const { return rotation; }
    void SetSystemAxesRotation(double value);
    bool ShowScrollBars() const { return showScrollBars; }
    void SetShowScrollBars(bool value);

    // --- Standard scales and bookmarks ---
    std::vector<TStandardScale> StandardScales;
    void AddStandardScale(int keyIndex, double scale);
    const std::vector<TContainerBookmark> &Bookmarks() const { return bookmarks; }
    std::vector<TContainerBookmark> &Bookmarks() { return bookmarks; }
    // With a view: its visible centre and scale, the first free "Закладка %d" text and the
    // lowest free Id. Without one the bookmark stays blank.
    TContainerBookmark &AddBookmark(TCustomContainer *container);
    void DeleteBookmark(int index);
    void GotoBookmark(TCustomContainer *container, int index);
    void ClearBookmarks() { bookmarks.clear(); }

    // --- Extenders: made by the registered factories on first use, kept in name order ---
    int GetExtenderCount();
    TCompositionExtender *GetExtender(int index);

    // --- Storage ---
    void Save() override;
    void SaveAs(const QString &FileName) override;
    void SaveToFile(const QString &FileName) override;
    void SaveToStream(TStream &Stream) override;
    void WriteDocument(TPropertyStream &stream);
    virtual void ReadDocument(TPropertyStream &stream);
    // The folder of the file being written, empty outside SaveToFile.
    const QString &DataFolder() const { return dataFolder; }

    virtual TFlatRect GetFullExtent();
    // Appends the model-to-flat steps of layer (nil: the composition's own).
    virtual void GetTransformationSteps(TCompositionLayer *layer,
                                        std::vector<TTransformationStep *> &steps);
    // One step of the progressive drawing (see TCustomContainer::UpdateContent).
    virtual void UpdateContent(TCustomContainer *container, TCanvas &canvas,
                               TCoordinateTransformator &transformator, TDrawPhase phase,
                               std::uint32_t deadline, std::unique_ptr<TContentProgress> &progress,
                               bool &finished);

    // --- Drawing outside the view's progressive redraw ---
    virtual void DrawContentFirst(TCanvas &canvas, TCoordinateTransformator &transformator);
    virtual void DrawContentLast(TCanvas &canvas, TCoordinateTransformator &transformator);
    // The three phases to completion, or the supersampled drawing with improved.
    void DrawContent(TCanvas &canvas, TCoordinateTransformator &transformator, int factor,
                     bool improved);
    // DrawContent over rect of canvas at the given scale, flat origin and size factor.
    void DrawToRect(TCanvas &canvas, const TRect &rect, int factor, bool improved,
                    std::uint8_t unitCode, double sizeFactor, double scale,
                    const TFlatPoint &origin);
    // Supersampled drawing: the device area in tiles, each drawn factor times larger and
    // averaged down. Factor 0 means 4; factors other than 2, 4, 8 and 16 draw nothing.
    void DrawImproved(TCanvas &canvas, int factor, TCoordinateTransformator &transformator);
    // The tiles from tileIndex down to 0 (tiles are counted from the bottom right, so the top
    // left is drawn first), stopping after a tile once the tick count passes deadline. With
    // showProgress the tiles are reported to the progress service, whose abort ends the
    // drawing. A view (container) gives each tile its background and grid and shows the tiles
    // as they come.
    void DrawImprovedTiles(TCanvas &canvas, TCoordinateTransformator &transformator,
                           std::uint32_t deadline, int factor, int &tileIndex, bool &finished,
                           bool showProgress = false, TCustomContainer *container = nullptr);
    // The 256 x 256 picture of the main view's visible area; none without an extent.
    void UpdatePreview(std::uint8_t unitCode);
    const QImage &Preview() const { return preview; }

    // Printing on the printer the user picks (on the file of PrintOutputFileName when that is
    // set), with title as the print job's title. Print prints the full extent.
    void Print(const QString &title);
    void PrintExtent(const QString &title, const TFlatRect &r, std::uint8_t unitCode);
    void PrintScaled(const QString &title, const TFlatRect &r, double scale, std::uint8_t unitCode);
    // Prints the flat area r on one page of printer, as large as fits; an empty r starts no
    // job. A printer that cannot print raises EPrinter; a failure while drawing aborts the job
    // (a file printed to is removed) and goes on to the caller.
    void PrintExtent(QPrinter &printer, const QString &title, const TFlatRect &r,
                     std::uint8_t unitCode);
    // Prints r at scale (printer pixels per flat unit) on as many pages as it takes, column by
    // column; each page shows only its own part of the drawing. Failures as PrintExtent's.
    void PrintScaled(QPrinter &printer, const QString &title, const TFlatRect &r, double scale,
                     std::uint8_t unitCode);

    // The views that show the composition, in the order they joined.
    const std::vector<TCustomContainer *> &Containers() const { return containers; }
    int GetContainerCount() const { return static_cast<int>(containers.size()); }
    // An index out of range raises std::out_of_range.
    TCustomContainer *GetContainer(int index) const { return containers.at(index); }
    void AddContainer(TCustomContainer *container);
    void RemoveContainer(TCustomContainer *container);
    TCustomContainer *GetMainContainer() const;
    // Every view is repainted.
    void Repaint();

    // The view whose content drawing is running, nil between drawings.
    TCustomContainer *PaintingContainer = nullptr;

    // The composition's automation twin, made on first request and kept.
    std::shared_ptr<TCComposition> GetAutomationObject();

    // Cached for the composition step.
    double RotationCos() const { return rotationCos; }
    double RotationSin() const { return rotationSin; }

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
    virtual void SaveToPropertyStream(TPropertyStream &stream);
    virtual void LoadFromPropertyStream(TPropertyStream &stream);
    virtual void BeforeSave() {}
    virtual void TitleChanged();
    virtual void SystemAxesChanged() {}

private:
    QString caption;
    QString fileName;
    QString dataFolder;
    bool modified = false;
    TColor backColor = Colors::clWindow;
    double rotation = 0;
    double rotationCos = 1;
    double rotationSin = 0;
    bool showScrollBars = true;
    std::vector<TContainerBookmark> bookmarks;
    std::vector<TCustomContainer *> containers;
    std::unique_ptr<TCompositionTransformationStep> step;
    QImage preview;
    bool extendersMade = false;
    std::map<QString, std::unique_ptr<TCompositionExtender>> extenders;
    void MakeExtenders();
    std::shared_ptr<TCComposition> keptTwin;
};

// Every composition of the process, in the order they were made.
const std::vector<TComposition *> &AllCompositions();

// Reads only the summary keys of a stored composition (for previews in open dialogs).
struct TCompositionSummary
{
    QString Caption;
    TColor BackColor = Colors::clWindow;
    QString Description;
    QString Company;
    QString Author;
    // Null when the document holds no preview picture.
    QImage Preview;
};
TCompositionSummary ReadDocumentSummary(TPropertyStream &stream);
