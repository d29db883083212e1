#pragma once

// Rows of the hostile-request tables; kept out of the test class's file because moc
// cannot read some of these literals.
void addHostileRequestRows();
void addHostileAnswerRows();
