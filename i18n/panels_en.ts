<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="A股市场">
        <source>A股市场</source>
        <translation>A-share market</translation>
    </message>
    <message id="个股详情">
        <source>个股详情</source>
        <translation>Stock details</translation>
    </message>
    <message id="保存为模板">
        <source>保存为模板</source>
        <translation>Save as template</translation>
    </message>
    <message id="修改自定义面板失败!!!">
        <source>修改自定义面板失败!!!</source>
        <translation>Could not rename the custom panel!!!</translation>
    </message>
    <message id="关闭工具箱">
        <source>关闭工具箱</source>
        <translation>Close the toolbox</translation>
    </message>
    <message id="关闭提示">
        <source>关闭提示</source>
        <translation>Close</translation>
    </message>
    <message id="关闭磁吸">
        <source>关闭磁吸</source>
        <translation>Turn snapping off</translation>
    </message>
    <message id="列表">
        <source>列表</source>
        <translation>Lists</translation>
    </message>
    <message id="删除自定义面板失败!!!">
        <source>删除自定义面板失败!!!</source>
        <translation>Could not delete the custom panel!!!</translation>
    </message>
    <message id="删除面板会丢失该面板的所有数据，确定需要删除该面板吗？">
        <source>删除面板会丢失该面板的所有数据，确定需要删除该面板吗？</source>
        <translation>Deleting the panel loses all its data. Delete this panel?</translation>
    </message>
    <message id="小时钟">
        <source>小时钟</source>
        <translation>Little clock</translation>
    </message>
    <message id="工具">
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message id="工具栏">
        <source>工具栏</source>
        <translation>Toolbox</translation>
    </message>
    <message id="开启磁吸">
        <source>开启磁吸</source>
        <translation>Turn snapping on</translation>
    </message>
    <message id="开户引导">
        <source>开户引导</source>
        <translation>Open an account</translation>
    </message>
    <message id="开通证券账户后即可使用面板">
        <source>开通证券账户后即可使用面板</source>
        <translation>Open a securities account to use panels</translation>
    </message>
    <message id="您确定要永久删除自定义面板%1吗?">
        <source>您确定要永久删除自定义面板%1吗?</source>
        <translation>Delete the custom panel %1 for good?</translation>
    </message>
    <message id="您需要先开通%1账号才能使用该功能">
        <source>您需要先开通%1账号才能使用该功能</source>
        <translation>You need a %1 account to use this feature</translation>
    </message>
    <message id="报价">
        <source>报价</source>
        <translation>Quote</translation>
    </message>
    <message id="操作失败！">
        <source>操作失败！</source>
        <translation>Operation failed!</translation>
    </message>
    <message id="显示工具箱">
        <source>显示工具箱</source>
        <translation>Show the toolbox</translation>
    </message>
    <message id="智能盯盘">
        <source>智能盯盘</source>
        <translation>Smart tracking</translation>
    </message>
    <message id="此名称已存在，请求重新输入。">
        <source>此名称已存在，请求重新输入。</source>
        <translation>This name is taken; please enter another.</translation>
    </message>
    <message id="相关性分析">
        <source>相关性分析</source>
        <translation>Correlation analysis</translation>
    </message>
    <message id="磁吸">
        <source>磁吸</source>
        <translation>Snap</translation>
    </message>
    <message id="窝轮">
        <source>窝轮</source>
        <translation>Warrants</translation>
    </message>
    <message id="系统">
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message id="综合榜">
        <source>综合榜</source>
        <translation>Composite ranking</translation>
    </message>
    <message id="自适应">
        <source>自适应</source>
        <translation>Adaptive</translation>
    </message>
    <message id="订单">
        <source>订单</source>
        <translation>Orders</translation>
    </message>
    <message id="账户">
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message id="通用">
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message id="面板保存">
        <source>面板保存</source>
        <translation>Save panel</translation>
    </message>
    <message id="首页">
        <source>首页</source>
        <translation>Home</translation>
    </message>
    <message id="另存为模板">
        <source>另存为模板</source>
        <translation>Save as template</translation>
    </message>
    <message id="新建标签页">
        <source>新建标签页</source>
        <translation>New tab</translation>
    </message>
    <message id="双击模板即可新建面板">
        <source>双击模板即可新建面板</source>
        <translation>Double-click a template to make a new panel</translation>
    </message>
    <message id="双击打开此模板">
        <source>双击打开此模板</source>
        <translation>Double-click to open this template</translation>
    </message>
    <message id="空白页">
        <source>空白页</source>
        <translation>Blank page</translation>
    </message>
</context>
</TS>
