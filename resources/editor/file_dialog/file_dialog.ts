<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FileDialogLook</name>
    <message numerus="yes"><source>%n bytes</source><translation><numerusform>%n byte</numerusform><numerusform>%n bytes</numerusform></translation></message>
    <message><source>%1 KB</source><translation>%1 KB</translation></message>
    <message><source>%1 MB</source><translation>%1 MB</translation></message>
    <message><source>%1 GB</source><translation>%1 GB</translation></message>
</context>
</TS>
