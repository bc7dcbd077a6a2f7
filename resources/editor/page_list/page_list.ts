<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PageListView</name>
    <message><source>Cut</source><translation>Cut</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>CTRL+C</source><translation>Ctrl+C</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Fully paste</source><translation>Paste with Narration</translation></message>
    <message><source>CTRL+V</source><translation>Ctrl+V</translation></message>
    <message><source>No primary paste</source><translation>Paste without Narration</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Delete page</source><translation>Delete Page</translation></message>
    <message><source>Delete primary medias</source><translation>Delete Primary Media</translation></message>
    <message><source>New</source><translation>New Page</translation></message>
    <message><source>Delete pages</source><translation>Delete Pages</translation></message>
    <message><source>Are you sure to delete this page?</source><translation>Delete the selected pages and everything on them?</translation></message>
    <message><source>Are you sure to delete primary medias?</source><translation>Remove the primary media of the selected pages?</translation></message>
</context>
<context>
    <name>PageListViewItem</name>
    <message><source>No length</source><translation>No length</translation></message>
    <message><source>Page title at most %1 characters.</source><translation>A page title has at most %1 characters.</translation></message>
    <message><source>This page has no length yet: record or add narration, or add silence on the timeline.</source><translation>This page has no length yet: record or add narration, or use Add Silence on the timeline.</translation></message>
</context>
</TS>
