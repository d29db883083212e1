#pragma once
#include "core/data/DataScope.h"
#include "core/data/RecordListModel.h"
#include "core/navigation/ScreenController.h"

#include <QPointer>

// A practice screen that lists a cached data source: its rows and which view the body shows
// (placeholders on the first fetch only, the error view on failure, the empty view, the list).
// A reload keeps the list or the error on screen until it ends.
class PracticeListController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the practice list screens")
    Q_PROPERTY(RecordListModel *model READ model CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    // The failure's text form; views remove its "Exception: " markers.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)

public:
    explicit PracticeListController(QObject *parent = nullptr);

    RecordListModel *model() { return &m_model; }
    QVariant recordAt(int row) const { return m_model.at(row); }
    bool loading() const;
    bool failed() const;
    QString errorText() const;
    bool empty() const;

    // Discards the kept value and fetches again at once (the reload keeps the view as it is).
    Q_INVOKABLE void refresh();

    DataSourceBase *source() const { return m_source; }

Q_SIGNALS:
    void stateChanged();

protected:
    // Shows the source's list from now on and watches it (its first fetch starts now).
    template<class T>
    void follow(DataSource<QList<T>> *source)
    {
        m_source = source;
        if (!source)
            return;
        m_model.follow(source);
        connect(source, &DataSourceBase::changed, this, &PracticeListController::stateChanged);
        source->watch(this);
        Q_EMIT stateChanged();
    }

private:
    RecordListModel m_model;
    QPointer<DataSourceBase> m_source;
};
