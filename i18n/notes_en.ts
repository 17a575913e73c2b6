<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="修改笔记">
        <source>修改笔记</source>
        <translation>Edit Note</translation>
    </message>
    <message id="共计%ld条笔记">
        <source>共计%ld条笔记</source>
        <translation>%ld notes in total</translation>
    </message>
    <message id="删除笔记">
        <source>删除笔记</source>
        <translation>Delete Note</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="新建笔记">
        <source>新建笔记</source>
        <translation>New Note</translation>
    </message>
    <message id="是否删除此条笔记？">
        <source>是否删除此条笔记？</source>
        <translation>Delete this note?</translation>
    </message>
    <message id="暂无数据">
        <source>暂无数据</source>
        <translation>No data</translation>
    </message>
    <message id="暂无笔记, 点击">
        <source>暂无笔记, 点击</source>
        <translation>No notes yet. Click</translation>
    </message>
    <message id="点击修改标题">
        <source>点击修改标题</source>
        <translation>Click to edit the title</translation>
    </message>
    <message id='点击编辑笔记内容,输入"$/￥"可插入股票'>
        <source>点击编辑笔记内容,输入"$/￥"可插入股票</source>
        <translation>Click to write the note; type "$/￥" to insert a stock</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message id="笔记含有无法保存的字符，请修改后再试">
        <source>笔记含有无法保存的字符，请修改后再试</source>
        <translation>The note has characters that cannot be saved. Please change them and try again.</translation>
    </message>
    <message id="输入标题关键字">
        <source>输入标题关键字</source>
        <translation>Title keywords</translation>
    </message>
</context>
</TS>
