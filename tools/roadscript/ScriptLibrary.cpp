/*
 * Creates library objects by class name, opens and saves documents, and hands scripts the
 * automation twins of what it makes. Apart from shapes, the objects go into the library's own
 * vectors, which keep them alive while scripts hold their twins. CreateObject, OpenDocument,
 * SaveDocument and CreateView do their work inside SafeCall, so the helpers they use can simply
 * throw. Database documents share one holder, which gets their logins and finds its documents
 * through a callback into the library.
 */
#include "tools/roadscript/ScriptLibrary.h"

#include "library/core/streams/PropertyStream.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/geometry/automation/MultipartTwins.h"
#include "library/geometry/automation/MultipointTwins.h"
#include "library/geometry/automation/ProjectionTwin.h"
#include "library/geometry/automation/ShapeTwins.h"
#include "library/geometry/projections/Projection.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/layers/automation/LayerTwins.h"
#include "library/map/view/Container.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/config/automation/ToolbarTwins.h"
#include "platform/base/Exception.h"
#include "platform/com/streams/FileStream.h"
#include "tools/roadscript/ScriptDocumentHolder.h"

#include <functional>
#include <map>

namespace {

// The shape kinds by class name: each makes a twin that owns a new shape of its kind.
template <class Twin>
std::shared_ptr<QObject> NewShape()
{
    // The library stores no reference to the twin, so a shape lives only as long as somebody holds
    // the returned pointer.
    auto twin = std::make_shared<Twin>();
    twin->Initialize();
    return twin;
}

const std::map<QString, std::function<std::shared_ptr<QObject>()>> &ShapeKinds()
{
    // Built once, on the first call, and returned by reference. CreateObject compares a find from
    // one call with the end from another, which is valid only because both refer to the same map.
    static const std::map<QString, std::function<std::shared_ptr<QObject>()>> kinds{
        {QStringLiteral("TShapePoint"), NewShape<TCShapePoint>},
        {QStringLiteral("TShapePointM"), NewShape<TCShapePointM>},
        {QStringLiteral("TShapePointZ"), NewShape<TCShapePointZ>},
        {QStringLiteral("TShapeMultipoint"), NewShape<TCShapeMultipoint>},
        {QStringLiteral("TShapeMultipointM"), NewShape<TCShapeMultipointM>},
        {QStringLiteral("TShapeMultipointZ"), NewShape<TCShapeMultipointZ>},
        {QStringLiteral("TShapePolyline"), NewShape<TCShapePolyline>},
        {QStringLiteral("TShapePolylineM"), NewShape<TCShapePolylineM>},
        {QStringLiteral("TShapePolylineZ"), NewShape<TCShapePolylineZ>},
        {QStringLiteral("TShapePolygon"), NewShape<TCShapePolygon>},
        {QStringLiteral("TShapePolygonM"), NewShape<TCShapePolygonM>},
        {QStringLiteral("TShapePolygonZ"), NewShape<TCShapePolygonZ>},
    };
    return kinds;
}

} // namespace

// The callback reads interfaces, which is declared after holder and does not exist yet at this
// point. The holder's constructor may therefore store the callback but must not call it.
TScriptLibrary::TScriptLibrary()
    : holder(std::make_unique<TScriptDocumentHolder>([this] {
          QList<TDatabaseInterface *> documents;
          for (const auto &document : interfaces)
              documents.append(document.get());
          return documents;
      }))
{
}

TScriptLibrary::~TScriptLibrary()
{
    // Detaches each view while the compositions and all other views still exist, before any member
    // is destroyed.
    for (const auto &view : views)
        view->SetComposition(nullptr);
}

std::shared_ptr<QObject> TScriptLibrary::CreateObject(const QString &ClassName)
{
    // The kinds are tried in this order and the first match wins, so a layer class that shared its
    // name with a projection class could not be reached.
    return SafeCall([&]() -> std::shared_ptr<QObject> {
        if (const auto shape = ShapeKinds().find(ClassName); shape != ShapeKinds().end())
            return shape->second();
        if (const TProjectionClass *projectionClass = FindProjectionClass(ClassName)) {
            // The vector owns the projection; the script receives only its twin.
            projections.push_back(projectionClass->Create());
            return projections.back()->GetAutomationObject();
        }
        if (ClassName == QStringLiteral("TComposition"))
            return Keep(std::make_unique<TComposition>());
        if (ClassName == QStringLiteral("TLayeredComposition"))
            return Keep(std::make_unique<TLayeredComposition>());
        if (const TLayerClassEntry *layerClass = FindLayerClassEntry(TGUID{}, ClassName))
            return NewLayer(*layerClass);
        if (ClassName == QStringLiteral("TDatabaseInterface"))
            return NewInterface().GetTwin();
        if (ClassName == QStringLiteral("TDocToolbars")) {
            toolbars.push_back(std::make_unique<TDocToolbars>());
            return toolbars.back()->GetAutomationObject();
        }
        // An unknown name ends here, with the name in the message, and never as a null result.
        throw Exception(QStringLiteral("Класс %1 не зарегистрирован").arg(ClassName));
    });
}

std::shared_ptr<QObject> TScriptLibrary::OpenDocument(const QString &FileName)
{
    return SafeCall([&]() -> std::shared_ptr<QObject> {
        // The extension alone decides, in either case: "Roads.GDI" is opened as a database
        // document, and any other name is read as a composition.
        if (FileName.endsWith(QStringLiteral(".gdi"), Qt::CaseInsensitive)) {
            auto document = std::make_unique<TDatabaseInterface>(holder.get());
            // Loaded before it is kept: if loading throws, the document is freed and the list is
            // unchanged. Until the push below, the holder's lookups do not see this document.
            document->LoadFromFile(FileName);
            interfaces.push_back(std::move(document));
            return interfaces.back()->GetTwin();
        }
        // Opened for reading while denying others write access, so the file should not change
        // under the reader. The stream is released when the lambda ends.
        std::unique_ptr<TPropertyStream> stream =
            CreatePropertyStreamFromFile(FileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite, TComposition::Signature);
        auto composition = std::make_unique<TComposition>();
        // As above, a composition that fails to read is dropped and not kept.
        composition->ReadDocument(*stream);
        return Keep(std::move(composition));
    });
}

void TScriptLibrary::SaveDocument(QObject *Document, const QString &FileName)
{
    SafeCall([&] {
        // A null pointer, or a database twin whose document is gone, fails this test and goes on
        // to CompositionOf, which throws for anything that does not lead to a composition.
        if (auto *twin = dynamic_cast<TCDatabaseInterface *>(Document); twin && twin->Document())
            twin->Document()->SaveAs(FileName);
        else
            CompositionOf(Document).SaveAs(FileName);
    });
}

std::shared_ptr<QObject> TScriptLibrary::CreateView(QObject *Document, int Width, int Height)
{
    return SafeCall([&]() -> std::shared_ptr<QObject> {
        // Resolved first, so an unusable document throws before a view is made.
        TComposition &composition = CompositionOf(Document);
        auto view = std::make_unique<TCustomContainer>();
        view->resize(Width, Height);
        // Follows resize so that the layout uses the new size, and both come before the
        // composition is attached.
        view->UpdateLayout();
        // The view is given the address of a composition it does not own, which is why the
        // destructor detaches it.
        view->SetComposition(&composition);
        views.push_back(std::move(view));
        return views.back()->GetAutomationObject();
    });
}

void TScriptLibrary::Login(const QString &DatabaseName, const QString &UserName, const QString &Password)
{
    holder->Login(DatabaseName, UserName, Password);
}

TDatabaseInterface &TScriptLibrary::NewInterface()
{
    // The vector holds pointers, so the returned reference stays valid when later documents make
    // the vector grow.
    interfaces.push_back(std::make_unique<TDatabaseInterface>(holder.get()));
    return *interfaces.back();
}

// Builds a layered composition with one folder to house the layer, since creating a layer takes
// both a composition and an owner. The script gets the layer's twin, not the composition's.
std::shared_ptr<QObject> TScriptLibrary::NewLayer(const TLayerClassEntry &LayerClass)
{
    auto composition = std::make_unique<TLayeredComposition>();
    TFolderLayer &root = composition->AddOwner();
    TCompositionLayer *layer = root.Add(LayerClass.Create(*composition, &root));
    // Moving the pointer leaves the composition where it is in memory, so layer remains valid for
    // the next line.
    compositions.push_back(std::move(composition));
    return layer->GetAutomationObject();
}

std::shared_ptr<QObject> TScriptLibrary::Keep(std::unique_ptr<TComposition> Composition)
{
    // Stored before its twin is requested, so the composition already has its lasting owner when
    // the script receives the twin.
    compositions.push_back(std::move(Composition));
    return compositions.back()->GetAutomationObject();
}

// Callers always get a usable reference. A null pointer, an object of another type and a twin that
// no longer has its composition all end in the same exception.
TComposition &TScriptLibrary::CompositionOf(QObject *Document) const
{
    auto *twin = qobject_cast<TCComposition *>(Document);
    TComposition *composition = twin ? twin->Composition() : nullptr;
    if (!composition)
        throw Exception(QStringLiteral("Документ недоступен"));
    return *composition;
}
