/*
 * Keys and JSON kinds that the client's records read from each server reply, one Shape per reply
 * object or per element of a nested list, for shapeMismatch and listMismatch to check. An entry
 * only demands that its key be present with that kind; keys a reply carries beyond the table are
 * never looked at. A key of kind Array is checked only for being an array, so its elements pass or
 * fail only when a separate shape such as question or practiceClass is applied to them. Similar
 * tables differ per reply in what may be null, and those differences are what the checks enforce.
 */
#pragma once

#include "JsonShape.h"

// What the client's records read from each reply: key and JSON type.
namespace ContractShapes {

// Int accepts only JSON integers, so a score sent as 7.0 fails here while score_percentage may be
// 70 or 70.5; chapters may be null or a list of strings, and an empty list passes.
inline const Shape assignment = {
    {"assignment_id", Kind::String},      {"chapter", Kind::String},           {"assignment_type", Kind::String},
    {"subject", Kind::StringOrNull},      {"total_questions", Kind::Int},      {"duration_minutes", Kind::Int},
    {"status", Kind::String},             {"score", Kind::IntOrNull},          {"score_percentage", Kind::NumberOrNull},
    {"title", Kind::StringOrNull},        {"chapters", Kind::StringListOrNull}, {"due_date", Kind::StringOrNull}};

// Stricter than assignment on two keys: subject must be a string and chapters a list of strings,
// never null.
inline const Shape mockTest = {
    {"assignment_id", Kind::String}, {"title", Kind::StringOrNull},     {"subject", Kind::String},
    {"chapters", Kind::StringList},  {"total_questions", Kind::Int},    {"duration_minutes", Kind::Int},
    {"due_date", Kind::StringOrNull}, {"status", Kind::String},         {"score_percentage", Kind::NumberOrNull}};

inline const Shape attempt = {{"assignment_id", Kind::String}, {"duration_minutes", Kind::Int}, {"questions", Kind::Array}};

// option_urls, when not null, must be an object whose every value is a string; an empty object
// passes.
inline const Shape question = {{"question_id", Kind::Int},          {"question", Kind::String},
                               {"options", Kind::StringList},       {"figure_url", Kind::StringOrNull},
                               {"figure_url_2", Kind::StringOrNull}, {"option_urls", Kind::StringMapOrNull}};

// Here score_percentage may not be null, and each concept_wise_performance entry needs integer
// correct and total with correct no larger than total, so {"c":{"correct":3,"total":2}} fails.
inline const Shape assignmentResult = {{"total_questions", Kind::Int},
                                       {"correct", Kind::Int},
                                       {"score_percentage", Kind::Number},
                                       {"concept_wise_performance", Kind::Tally}};

inline const Shape progressEntry = {{"assignment_id", Kind::String},   {"chapter", Kind::StringOrNull},
                                    {"subject", Kind::StringOrNull},   {"score", Kind::IntOrNull},
                                    {"total_questions", Kind::Int},    {"score_percentage", Kind::NumberOrNull},
                                    {"submitted_at", Kind::StringOrNull}};

inline const Shape conceptAnalytic = {{"concept", Kind::String},      {"subject", Kind::StringOrNull},
                                      {"chapter", Kind::StringOrNull}, {"accuracy_percentage", Kind::Number},
                                      {"correct", Kind::Int},          {"total", Kind::Int},
                                      {"strength", Kind::String}};

// Keys of progressEntry plus the tally and the per-question list; question_results is checked only
// as an array.
inline const Shape ownResult = {{"assignment_id", Kind::String},   {"chapter", Kind::StringOrNull},
                                {"subject", Kind::StringOrNull},   {"score", Kind::IntOrNull},
                                {"total_questions", Kind::Int},    {"score_percentage", Kind::NumberOrNull},
                                {"submitted_at", Kind::StringOrNull}, {"concept_wise_performance", Kind::Tally},
                                {"question_results", Kind::Array}};

// selected_answer may be null while correct_answer must be a string; unlike the practice shapes,
// concept_name may be null here.
inline const Shape ownQuestionResult = {{"question_id", Kind::Int},           {"question", Kind::String},
                                        {"options", Kind::StringList},        {"concept_name", Kind::StringOrNull},
                                        {"selected_answer", Kind::StringOrNull}, {"correct_answer", Kind::String},
                                        {"is_correct", Kind::Bool}};

inline const Shape practiceExam = {{"exam_type", Kind::String}, {"label", Kind::String}, {"classes", Kind::Array}};

inline const Shape practiceClass = {{"class_num", Kind::Int}, {"question_count", Kind::Int}};

inline const Shape practiceStart = {{"attempt_id", Kind::String}, {"questions", Kind::Array}, {"chapter_name", Kind::String},
                                    {"exam_type", Kind::String},  {"total", Kind::Int}};

// year may be null but otherwise must be an integer; concept_name and source must be strings.
inline const Shape practiceQuestion = {{"mcq_id", Kind::String},         {"question", Kind::String},
                                       {"options", Kind::StringList},     {"difficulty", Kind::StringOrNull},
                                       {"source", Kind::String},          {"year", Kind::IntOrNull},
                                       {"figure_url", Kind::StringOrNull}, {"figure_url_2", Kind::StringOrNull},
                                       {"option_urls", Kind::StringMapOrNull}, {"concept_name", Kind::String}};

// score and score_percentage may not be null after a practice submit, unlike practiceHistoryItem,
// where score_percentage may be null.
inline const Shape practiceSubmit = {{"attempt_id", Kind::String},      {"score", Kind::Int},
                                     {"total", Kind::Int},              {"score_percentage", Kind::Number},
                                     {"concept_wise_performance", Kind::Tally}, {"questions", Kind::Array}};

inline const Shape practiceQuestionResult = {
    {"question", Kind::String},        {"options", Kind::StringList},       {"selected_answer", Kind::StringOrNull},
    {"correct_answer", Kind::String},  {"is_correct", Kind::Bool},          {"difficulty", Kind::StringOrNull},
    {"source", Kind::String},          {"year", Kind::IntOrNull},           {"figure_url", Kind::StringOrNull},
    {"figure_url_2", Kind::StringOrNull}, {"option_urls", Kind::StringMapOrNull}, {"mcq_id", Kind::String},
    {"concept_name", Kind::String}};

inline const Shape practiceResultDetail = {{"chapter_name", Kind::String}, {"exam_type", Kind::String},
                                           {"score", Kind::Int},           {"total", Kind::Int},
                                           {"score_percentage", Kind::Number}, {"concept_wise_performance", Kind::Tally},
                                           {"questions", Kind::Array},     {"attempt_id", Kind::String},
                                           {"submitted_at", Kind::StringOrNull}};

// Unlike practiceResultDetail, this has chapter_id and started_at, allows a null score_percentage
// and has no questions key.
inline const Shape practiceHistoryItem = {{"attempt_id", Kind::String},      {"chapter_name", Kind::String},
                                          {"exam_type", Kind::String},       {"score", Kind::Int},
                                          {"total", Kind::Int},              {"score_percentage", Kind::NumberOrNull},
                                          {"concept_wise_performance", Kind::Tally}, {"submitted_at", Kind::StringOrNull},
                                          {"chapter_id", Kind::String},      {"started_at", Kind::StringOrNull}};

} // namespace ContractShapes
