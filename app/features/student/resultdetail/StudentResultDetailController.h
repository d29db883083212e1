#pragma once
#include "core/data/DataSource.h"
#include "core/data/RecordListModel.h"
#include "core/navigation/ScreenController.h"
#include "shared/models/StudentOwnResult.h"

// "My Result": the student's own result of one assignment (a cached source per id), its score
// card figures, concept rows and question cards.
class StudentResultDetailController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(double percentage READ percentage NOTIFY changed)
    Q_PROPERTY(QString verdict READ verdict NOTIFY changed)
    Q_PROPERTY(QString chapter READ chapter NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QString scoreLine READ scoreLine NOTIFY changed)
    Q_PROPERTY(QVariantList concepts READ concepts NOTIFY changed)
    Q_PROPERTY(RecordListModel *questions READ questions CONSTANT)

public:
    explicit StudentResultDetailController(QObject *parent = nullptr);

    static constexpr const char *sourceName = "studentOwnResult";

    bool firstLoad() const { return m_source && m_source->firstLoad(); }
    bool hasError() const { return m_source && m_source->hasError(); }
    QString errorText() const { return m_source ? m_source->errorText() : QString(); }
    bool hasResult() const { return m_source && m_source->value() && !m_source->hasError(); }
    double percentage() const;
    QString verdict() const;
    QString chapter() const;
    QString subject() const;
    QString scoreLine() const;
    QVariantList concepts() const;
    RecordListModel *questions() { return &m_questions; }

    // Watches the result of the route's "assignmentId".
    Q_INVOKABLE void start();
    // The app bar's refresh, the error view's retry, F5 and Ctrl+R.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    QPointer<DataSource<StudentOwnResult>> m_source;
    RecordListModel m_questions;
};
