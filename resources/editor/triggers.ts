<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Trigger</name>
    <message><source>click</source><translation>Click</translation></message>
    <message><source>missing element</source><translation>Deleted element</translation></message>
    <message><source>missing variable</source><translation>Deleted variable</translation></message>
    <message><source>missing layer</source><translation>Deleted layer</translation></message>
    <message><source>drag</source><translation>Drag</translation></message>
    <message><source>hover</source><translation>Hover</translation></message>
    <message><source>time line begin</source><translation>Timeline starts</translation></message>
    <message><source>time line end</source><translation>Timeline ends</translation></message>
    <message><source>time line position</source><translation>Timeline reaches a time</translation></message>
    <message><source>page enter</source><translation>Page opens</translation></message>
    <message><source>page leave</source><translation>Page closes</translation></message>
    <message><source>Variable Changed</source><translation>Variable changes</translation></message>
    <message><source>Focus In</source><translation>Gets focus</translation></message>
    <message><source>Focus Out</source><translation>Loses focus</translation></message>
    <message><source>Checked</source><translation>Checked</translation></message>
    <message><source>unchecked</source><translation>Unchecked</translation></message>
    <message><source>media play</source><translation>Media starts</translation></message>
    <message><source>media pause</source><translation>Media pauses</translation></message>
    <message><source>media stop</source><translation>Media stops</translation></message>
    <message><source>oral start recording</source><translation>Recording starts</translation></message>
    <message><source>oral recorded</source><translation>Recording finished</translation></message>
    <message><source>layer show</source><translation>Layer shown</translation></message>
    <message><source>layer hide</source><translation>Layer hidden</translation></message>
    <message><source>open url</source><translation>Open web page</translation></message>
    <message><source>goto story</source><translation>Go to story</translation></message>
    <message><source>goto page</source><translation>Go to page</translation></message>
    <message><source>go to story</source><translation>Go to story</translation></message>
    <message><source>go to page</source><translation>Go to page</translation></message>
    <message><source>play media</source><translation>Play media</translation></message>
    <message><source>pause media</source><translation>Pause media</translation></message>
    <message><source>play main media</source><translation>Play narration</translation></message>
    <message><source>pause main media</source><translation>Pause narration</translation></message>
    <message><source>sound effect</source><translation>Sound effect</translation></message>
    <message><source>play sound effect</source><translation>Play sound</translation></message>
    <message><source>change dynamic panel state</source><translation>Switch panel</translation></message>
    <message><source>execute effect</source><translation>Play effect</translation></message>
    <message><source>assignment</source><translation>Set a value</translation></message>
    <message><source>allowed to skip page</source><translation>Allow skipping page</translation></message>
    <message><source>show layer</source><translation>Show layer</translation></message>
    <message><source>hide layer</source><translation>Hide layer</translation></message>
    <message><source>show all layer</source><translation>Show all layers</translation></message>
    <message><source>hide all layer</source><translation>Hide all layers</translation></message>
    <message><source>show</source><translation>Show layer</translation></message>
    <message><source>hide</source><translation>Hide layer</translation></message>
    <message><source>show all layers</source><translation>Show all layers</translation></message>
    <message><source>hide all layers</source><translation>Hide all layers</translation></message>
    <message><source>change element state</source><translation>Change element state</translation></message>
    <message><source>restudy pages</source><translation>Study pages again</translation></message>
    <message><source>Change element %1 state to %2</source><translation>Change the state of %1 to %2</translation></message>
    <message><source>change</source><translation>Switch</translation></message>
    <message><source>to</source><translation>to</translation></message>
    <message><source>All layers</source><translation>All layers</translation></message>
    <message><source>current page</source><translation>current page</translation></message>
    <message><source>visible</source><translation>visible</translation></message>
    <message><source>text</source><translation>text</translation></message>
    <message><source>checked</source><translation>checked</translation></message>
    <message><source>state</source><translation>state</translation></message>
    <message><source>result</source><translation>result</translation></message>
    <message><source>.value</source><translation>.value</translation></message>
    <message><source>.</source><translation>.</translation></message>
    <message><source>expression</source><translation>expression</translation></message>
    <message><source>Exercise.result</source><translation>Exercise.result</translation></message>
    <message><source>Question</source><translation>Question</translation></message>
    <message><source>.result</source><translation>.result</translation></message>
    <message><source>Set the value of %1 as the value of %2</source><translation>Set %1 to the value of %2</translation></message>
    <message><source>Set the value of %1 as the value of %2 element</source><translation>Set %1 to the value of element %2</translation></message>
    <message><source>Set the value of %1 as an expression %2</source><translation>Set %1 to the expression %2</translation></message>
    <message><source>Set the value of %1 as a value %2</source><translation>Set %1 to %2</translation></message>
    <message><source>Set the value of %1 as a string %2</source><translation>Set %1 to the text %2</translation></message>
    <message><source>Set the variable value of %1 as the value of %2</source><translation>Set variable %1 to the value of %2</translation></message>
    <message><source>Set the variable value of %1 as the value of %2 element</source><translation>Set variable %1 to the value of element %2</translation></message>
    <message><source>Set the variable value of %1 as an expression %2</source><translation>Set variable %1 to the expression %2</translation></message>
    <message><source>Set the variable value of %1 as a value %2</source><translation>Set variable %1 to %2</translation></message>
    <message><source>Set the variable value of %1 as a string %2</source><translation>Set variable %1 to the text %2</translation></message>
    <message><source>Set the variable value of %1 as the result of %2 element</source><translation>Set variable %1 to the result of element %2</translation></message>
    <message><source>case</source><translation>Case</translation></message>
    <message><source>Next Page</source><translation>Next page</translation></message>
    <message><source>Cur Page</source><translation>Current page</translation></message>
    <message><source>Prev Page</source><translation>Previous page</translation></message>
    <message><source>CorrectAnswer</source><translation>Correct answer</translation></message>
    <message><source>ErrorAnswer</source><translation>Wrong answer</translation></message>
    <message><source>CorrectCase</source><translation>Correct</translation></message>
    <message><source>ErrorCase</source><translation>Wrong</translation></message>
    <message><source>ResetCase</source><translation>Reset</translation></message>
    <message><source>RedoCase</source><translation>Try again</translation></message>
</context>
</TS>
