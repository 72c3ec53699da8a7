/*
 * Holds numbered slots of question, answer and linked text id, and keeps the answers in step with
 * title-block texts of the drawing. BuildFromSubDrawing takes the questions from the technical
 * sheet found among the associations and restyles or creates the answer texts; SyncLinkedTexts
 * carries answers from those texts into the slots, or back. Both walk the association list in
 * order, so the order of the associations decides which text belongs to which slot. Slots count
 * from 1 in the accessors and from 0 in the arrays. WriteOwnTags and ReadOwnTag move the count and
 * its triples to and from the record.
 */
#include <Compound/CBddQuestionnaire.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/EntityCopy.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>

#include <memory>

namespace
{
// The questionnaire's own associations: its technical sheet and its answer texts.
constexpr uint8_t kKindMember = 1;

// Accepts /v or /t in either case, with or without a tail: "/vmm" passes, a lone "/" or "/x" does
// not.
bool IsMarker(const std::string& q)
{
    return q.size() >= 2 && q[0] == '/' && (q[1] == 'v' || q[1] == 'V' || q[1] == 't' || q[1] == 'T');
}

CBddSousDessin* AsTechnicalSheet(CBdd* target)
{
    if (!target || target->GetType() != des99::kTypeSubDrawing)
        return nullptr;
    auto* sheet = dynamic_cast<CBddSousDessin*>(target);
    return sheet && sheet->IsTechnicalSheet() ? sheet : nullptr;
}

// The type is tested as well as the class: CBddSousDessin::PrepareContents turns the title-block
// texts of a catalogue item into plain texts by SetType alone, and such objects no longer count
// here.
CBddTextCartouche* AsTitleBlockText(CBdd* entity)
{
    if (!entity || entity->GetType() != des99::kTypeTitleBlockText)
        return nullptr;
    return dynamic_cast<CBddTextCartouche*>(entity);
}

// The next answer text among the associations from index *cursor on (advanced past it), or null.
template <class IsAnswer>
CBddTextCartouche* NextAnswerText(CListAsso& list, int32_t& cursor, IsAnswer isAnswer)
{
    // Association indexes run from 1 to GetCount() inclusive. The cursor belongs to the caller, so
    // successive calls go through the list once.
    for (; cursor <= list.GetCount(); ++cursor)
    {
        if (list.GetKindAt(cursor) != kKindMember)
            continue;
        if (CBddTextCartouche* text = isAnswer(list.GetTargetAt(cursor)))
        {
            // Step past the hit before returning, or the next call would find the same text again.
            ++cursor;
            return text;
        }
    }
    return nullptr;
}
} // namespace

// -1 is also what GetLinkedTextId returns for an index out of range, so an unset slot and a
// missing one read alike.
CBddQuestionnaire::CBddQuestionnaire() : CBdd(des99::kTypeQuestionnaire) { m_linkedTextIds.fill(-1); }

CBddQuestionnaire::CBddQuestionnaire(float x, float y, float angle, float radius, int32_t hidden,
                                     const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeQuestionnaire, hidden, associations, layer, lineType, group)
{
    SetFirstValues(x, y, angle, radius);
}

CBddQuestionnaire::CBddQuestionnaire(float x, float y, float angle, float radius, int32_t hidden,
                                     const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeQuestionnaire, hidden, association, layer, lineType, group)
{
    SetFirstValues(x, y, angle, radius);
}

CBddQuestionnaire::CBddQuestionnaire(float x, float y, float angle, float radius, int32_t hidden, uint8_t kind,
                                     CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeQuestionnaire, hidden, kind, target, layer, lineType, group)
{
    SetFirstValues(x, y, angle, radius);
}

CBddQuestionnaire::~CBddQuestionnaire() = default;

void CBddQuestionnaire::SetFirstValues(float x, float y, float angle, float radius)
{
    m_linkedTextIds.fill(-1);
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
}

// Returns 0 and leaves the old count when n does not fit the slots. The slots themselves are not
// cleared, whether the count grows or shrinks.
int32_t CBddQuestionnaire::SetCount(int32_t n)
{
    if (n < 0 || n > MaxQuestions)
        return 0;
    m_count = n;
    return 1;
}

// An index out of range yields a fixed text instead of an error, so a caller that must tell the
// two apart has to check the index first.
std::string CBddQuestionnaire::GetQuestion(int32_t i) const
{
    return InRange(i) ? m_questions[i - 1] : QuestionLimitText;
}

std::string CBddQuestionnaire::GetAnswer(int32_t i) const { return InRange(i) ? m_answers[i - 1] : AnswerLimitText; }

int32_t CBddQuestionnaire::GetLinkedTextId(int32_t i) const { return InRange(i) ? m_linkedTextIds[i - 1] : -1; }

// Fills the slot without raising m_count. Whoever adds a question must raise the count as well, as
// BuildFromSubDrawing does, or WriteOwnTags leaves the slot out.
int32_t CBddQuestionnaire::SetQuestion(int32_t i, const std::string& text, int32_t linkedTextId)
{
    if (!InRange(i))
        return 0;
    m_questions[i - 1] = text;
    m_linkedTextIds[i - 1] = linkedTextId;
    return 1;
}

int32_t CBddQuestionnaire::SetAnswer(int32_t i, const std::string& text)
{
    if (!InRange(i))
        return 0;
    m_answers[i - 1] = text;
    return 1;
}

uint8_t CBddQuestionnaire::IsAnswerLocked(int32_t i) const { return InRange(i) ? m_answerLocks[i - 1] : 0; }

int32_t CBddQuestionnaire::SetAnswerLocked(int32_t i, uint8_t locked)
{
    if (!InRange(i))
        return 0;
    m_answerLocks[i - 1] = locked;
    return 1;
}

// The link must run both ways: the questionnaire lists the text, and the text carries a
// QuestionnaireAnswer association back to this object. A text answering another questionnaire is
// therefore refused.
CBddTextCartouche* CBddQuestionnaire::AsAnswerText(CBdd* target)
{
    CBddTextCartouche* text = AsTitleBlockText(target);
    if (!text)
        return nullptr;
    CListAsso& links = text->GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
        if (links.GetKindAt(k) == AssoKinds::QuestionnaireAnswer && links.GetTargetAt(k) == this)
            return text;
    return nullptr;
}

// Pairs the n-th answer text with slot n. Nonzero fromTexts reads the texts into the slots, zero
// formats the slots and writes them to the texts. Returns 1 when as many answer texts were found
// as there are questions, otherwise 0.
int32_t CBddQuestionnaire::SyncLinkedTexts(int32_t fromTexts)
{
    CListAsso list;
    list = GetAssoList();
    const auto isAnswer = [this](CBdd* target) { return AsAnswerText(target); };
    int32_t cursor = 1;
    int32_t k = 0;
    // Past the last slot there is no answer to carry: further texts keep what they show.
    while (k < MaxQuestions)
    {
        CBddTextCartouche* text = NextAnswerText(list, cursor, isAnswer);
        if (!text)
            break;
        ++k;
        if (fromTexts)
        {
            SetAnswer(k, text->GetText());
        }
        else
        {
            // Format first: the text must receive the answer with its suffix already added.
            FormatAnswer(k);
            text->SetText(GetAnswer(k));
        }
    }
    // One text beyond the last slot makes k MaxQuestions + 1, which m_count can never equal, so
    // the surplus is reported as a mismatch.
    if (k == MaxQuestions && NextAnswerText(list, cursor, isAnswer))
        ++k;
    return k == m_count ? 1 : 0;
}

// Appends to the stored answer the suffix named after the marker in the question. With answer
// "12", both "Width/vmm" and "Width/v5/mm" give "12mm": a further slash drops what stands before
// it. A question whose first slash starts no marker leaves the answer alone.
void CBddQuestionnaire::FormatAnswer(int32_t i)
{
    if (!InRange(i))
        return;
    const std::string& question = m_questions[i - 1];
    const std::size_t slash = question.find('/');
    if (slash == std::string::npos)
        return;
    const std::string q = question.substr(slash);
    if (!IsMarker(q))
        return;
    const std::string rest = q.substr(2);
    const std::size_t next = rest.find('/');
    std::string& answer = m_answers[i - 1];
    answer += next == std::string::npos ? rest : rest.substr(next + 1);
}

// Returns 0 only when the sheet has contents but no title-block text among them; a missing sheet
// or an empty one gives 1 with nothing changed. With three sheet texts and one answer text, the
// first loop restyles that one and the second creates two more.
int32_t CBddQuestionnaire::BuildFromSubDrawing(CSuperBase* database)
{
    // 1-2. The technical sheet: the last kind-1 target that is one.
    CListAsso list;
    list = GetAssoList();
    CBddSousDessin* sheet = nullptr;
    for (int32_t a = 1; a <= list.GetCount(); ++a)
        if (list.GetKindAt(a) == kKindMember)
            if (CBddSousDessin* s = AsTechnicalSheet(list.GetTargetAt(a)))
                sheet = s;
    if (!sheet)
        return 1;

    // 3. Its title-block texts.
    auto texts = std::make_unique<std::string[]>(MaxQuestions);
    std::array<int32_t, MaxQuestions> links{};
    const int32_t k = sheet->GetTitleBlockTexts(texts.get(), links.data());
    if (k == 0)
        return 0;
    if (k < 0)
        return 1;

    // 4-5. The answer texts there are take the look of the sheet texts, in order. Targets that are
    // no answer text of this questionnaire (the sheet, a foreign entity) are passed over.
    CSuperBase* contents = sheet->GetBase();
    const int32_t m = contents->GetCount();
    const auto isAnswer = [this](CBdd* target) { return AsAnswerText(target); };
    int32_t i = 1;
    int32_t j = 0;
    int32_t cursor = 1;
    bool answersLeft = true;
    while (j < k && i <= m)
    {
        CBddTextCartouche* source = AsTitleBlockText(contents->GetEntityAt(i));
        if (source)
        {
            // When no answer text is left, the loop breaks before i moves on, so the second loop
            // starts with this same sheet text.
            CBddTextCartouche* answer = NextAnswerText(list, cursor, isAnswer);
            if (!answer)
            {
                answersLeft = false;
                break;
            }
            // CopyFrom is there for the look; the answer's own text and links are saved around it.
            // Without its link back, AsAnswerText would no longer recognise the text.
            CListAsso keptLinks;
            keptLinks = answer->GetAssoList();
            const std::string keptText = answer->GetText();
            answer->CopyFrom(source);
            answer->SetText(keptText);
            answer->SetErased(0, 0);
            answer->SetHidden(0);
            answer->SetAssoList(keptLinks);
            // The sheet text is erased and hidden now that the answer text shows in its place.
            source->SetErased(1, 0);
            source->SetHidden(1);
            SetQuestion(j + 1, source->GetText(), source->GetQuestionLink());
            ++j;
        }
        ++i;
    }

    // 6. The sheet texts beyond the answer texts get new ones; the sheet texts keep their flags.
    if (!answersLeft && database)
    {
        while (j < k)
        {
            CBddTextCartouche* source = nullptr;
            while (i <= m && !(source = AsTitleBlockText(contents->GetEntityAt(i))))
                ++i;
            if (!source)
                break;
            auto* created = new CBddTextCartouche;
            // The count grows one at a time and never shrinks here, so a questionnaire that
            // already has more questions keeps them.
            if (m_count < j + 1)
                SetCount(j + 1);
            created->CopyFrom(source);
            SetQuestion(j + 1, source->GetText(), source->GetQuestionLink());
            SetAnswer(j + 1, "");
            created->SetText("");
            created->SetErased(0, 0);
            created->SetHidden(0);
            database->AddEntity(created);
            // Both directions are needed, the back link here and the entry in list below, for
            // AsAnswerText and NextAnswerText to find the new text later.
            created->SetAssoTarget(AssoKinds::QuestionnaireAnswer, this);
            list.Add(kKindMember, created);
            ++j;
            ++i;
        }
        // The new entries went into the local list; this hands them to the questionnaire.
        SetAssoList(list);
    }
    return 1;
}

CBddQuestionnaire* CBddQuestionnaire::CopyFrom(CBddQuestionnaire* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetAssoList(other->GetAssoList());
    // The count must be set before the loop, which runs up to m_count.
    SetCount(other->m_count);
    for (int32_t i = 1; i <= m_count; ++i)
    {
        SetQuestion(i, other->GetQuestion(i), other->GetLinkedTextId(i));
        SetAnswer(i, other->GetAnswer(i));
    }
    SetLocks(other->GetLocks());
    return this;
}

// The count goes first because the reader needs it to know how many triples follow, and the order
// inside a triple must match kTriple in ReadQuestions.
int32_t CBddQuestionnaire::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagI32(des99::kTagQuestionCount, m_count);
    for (int32_t i = 0; i < m_count; ++i)
    {
        out.WriteTagText(des99::kTagQuestion, m_questions[i]);
        out.WriteTagText(des99::kTagAnswer, m_answers[i]);
        out.WriteTagI32(des99::kTagLinkedTextId, m_linkedTextIds[i]);
    }
    return 0;
}

// Returns false for a tag that is not its own, and true once the tag is consumed, even on failure;
// result then holds the outcome.
bool CBddQuestionnaire::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    if (tag != des99::kTagQuestionCount)
        return false;
    int32_t count = 0;
    if (!in.ReadI32(count))
    {
        result = des99::kResultShortRead;
        return true;
    }
    // A count that does not fit the slots is not taken; the items after it are then passed over
    // by the record's tag rules as any unknown item.
    result = SetCount(count) ? ReadQuestions(in, count) : 0;
    return true;
}

// Expects count already accepted by SetCount, since it indexes the slots directly. A skipped item
// still uses up its place in the triple, and its slot keeps the value it had.
int32_t CBddQuestionnaire::ReadQuestions(RecordReader& in, int32_t count)
{
    // Each item of a triple whose tag is not the one expected is passed over whole, so the record
    // stays in step.
    static constexpr uint8_t kTriple[] = {des99::kTagQuestion, des99::kTagAnswer, des99::kTagLinkedTextId};
    for (int32_t i = 0; i < count; ++i)
    {
        for (const uint8_t expected : kTriple)
        {
            uint8_t tag = 0;
            if (!in.ReadU8(tag))
                return des99::kResultShortRead;
            bool ok = true;
            if (tag != expected)
                ok = in.SkipPayload(tag);
            else if (tag == des99::kTagQuestion)
                ok = in.ReadText(m_questions[i]);
            else if (tag == des99::kTagAnswer)
                ok = in.ReadText(m_answers[i]);
            else
                ok = in.ReadI32(m_linkedTextIds[i]);
            if (!ok)
                return des99::kResultShortRead;
        }
    }
    return 0;
}
